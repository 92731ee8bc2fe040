// Tiku's approximation to the noncentral F distribution function.
#pragma once

// Approximate Pr(F' <= x) for the noncentral F with a and b degrees of freedom and
// noncentrality (a + 1) phi^2.
double NoncentralFCdf(double x, double a, double b, double phi);
