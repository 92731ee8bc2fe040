// The inverse of the regularised incomplete beta function.
#pragma once

// A small positive number: the floor of FDensity's logarithm arguments, and the tolerance,
// slope guard and lower bound of BetaQuantile's search.
inline constexpr double kTinyValue = 1.0e-14;

// The x with IncompleteBeta(x, a, b) = p.
double BetaQuantile(double p, double a, double b);
