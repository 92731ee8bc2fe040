// The noncentral t distribution: the distribution of (Z + delta)/sqrt(V/df) for a standard
// normal Z and an independent chi-square V with df degrees of freedom, the exact power of t tests.
// Both routines follow Lenth's AS 243 series summed from its largest terms outward (see
// noncentral_t.cpp), to a relative error below 1e-9 in either tail (the bound the accuracy test
// holds them to against 40-digit values; statmod eval --list gives the worst error measured).
#pragma once

// Pr(T <= t) for the noncentral t with df > 0 degrees of freedom and noncentrality delta.
// t may be -infinity (0) or +infinity (1). Refused arguments (t or delta NaN, df not positive
// and finite, delta^2 not finite, or delta so large, beyond about 1e5, that the series would
// need more terms than it takes) return kUndefinedResult (stats/markers.h, the lowest finite
// double) and record the routine's name through MathDomainError (stats/math_domain_error.h).
double NoncentralTCdf(double t, double df, double delta);
// Pr(T > t), formed directly where it is the smaller tail, so that it keeps its relative digits
// where 1 - NoncentralTCdf would not. Refusals as NoncentralTCdf's.
double NoncentralTUpperTail(double t, double df, double delta);
