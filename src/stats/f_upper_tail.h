// The tails of the F distribution, Pr(F(a, b) <= f) and Pr(F(a, b) > f), each to near full
// precision at any size of the degrees of freedom: the upper one is the p-value of an F test.
// The distribution function FCdf integrates the density by a fixed quadrature that does not
// resolve its peak when the degrees of freedom run into the thousands, and forms a small upper
// tail as 1 minus a number near 1; a test's p-value needs neither.
#pragma once

#include "statmods/stats/beta_tails.h"

// Pr(F(a, b) > f) for a, b > 0 finite (fractional degrees of freedom as Satterthwaite's formula
// gives them): 1.0 for f <= 0, 0.0 at f = +infinity; NaNs, other degrees of freedom, and degrees
// of freedom both so large that the continued fraction does not converge (beyond about 1e13) are
// refused.
double FUpperTail(double f, double a, double b);

// Writes Pr(F(a, b) <= f) to *lower and Pr(F(a, b) > f) to *upper, the smaller one formed
// directly, for f >= 0 (+infinity allowed) and a, b > 0 finite. Returns false, with both left
// untouched, where the continued fraction does not converge.
bool FTails(double f, double a, double b, double* lower, double* upper);

// The point w = b/(b + a f), 1 - w = a f/(b + a f) of the incomplete beta for f > 0 finite,
// each coordinate and logarithm formed so that it keeps its digits at any f, a and b.
BetaPoint FPoint(double f, double a, double b);
