// Student's t distribution: distribution function and quantile.
#pragma once

// Degrees of freedom above which StudentTCdf and StudentTQuantile use the normal distribution.
// Chosen where the normal quantile's relative error, about (z^2 + 1)/(4 df), falls to that of
// Hill's algorithm (measured 1e-4 and less); the switch costs the distribution function an
// absolute error of at most 0.16/df, 1.6e-6 here, on top of NormalCdf's 7.5e-8.
inline constexpr double kStudentDfNormalLimit = 1.0e6;

// Pr(T <= t) for Student's t with df > 0 degrees of freedom (df need not be integral).
double StudentTCdf(double t, double df);
// The t with StudentTCdf(t, df) = p (lower-tail quantile).
double StudentTQuantile(double p, double df);
