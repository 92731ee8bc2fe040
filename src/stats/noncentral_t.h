// The noncentral t distribution: the distribution of (Z + delta)/sqrt(V/df) for a standard
// normal Z and an independent chi-square V with df degrees of freedom, the exact power of t tests.
#pragma once

// Pr(T <= t) for the noncentral t with df > 0 degrees of freedom and noncentrality delta.
double NoncentralTCdf(double t, double df, double delta);
// Pr(T > t), formed directly where it is the smaller tail (where t and delta have one sign).
double NoncentralTUpperTail(double t, double df, double delta);
