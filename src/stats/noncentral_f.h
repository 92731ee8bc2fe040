// The noncentral F distribution function.
#pragma once

// Pr(F' <= x) for the noncentral F with a and b degrees of freedom and noncentrality
// (a + 1) phi^2.
double NoncentralFCdf(double x, double a, double b, double phi);
// Pr(F' > x), formed directly where it is the smaller tail.
double NoncentralFUpperTail(double x, double a, double b, double phi);
