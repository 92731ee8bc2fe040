// Student's t distribution: distribution function and quantile.
#pragma once

// Degrees of freedom above which StudentTCdf and StudentTQuantile use the normal distribution.
// The switch costs the distribution function at most 0.16/df = 1.6e-7 on top of NormalCdf's
// 7.5e-8, within the 3e-7 of the gamma polynomial that the t branch inherits through
// IncompleteBeta (measured 8e-8 there for odd df); it costs the quantile a relative error of
// (z^2 + 1)/(4 df), at most 8.5e-6 for two-sided tails down to 1e-8, below the worst of Hill's
// algorithm (1.5e-5 at df = 3, measured). The t branch's cost grows as df/2 (the reduction of
// IncompleteBeta), about 0.9 ms a call just below the switch.
inline constexpr double kStudentDfNormalLimit = 1.0e6;

// Pr(T <= t) for Student's t with df > 0 degrees of freedom (df need not be integral).
double StudentTCdf(double t, double df);
// The t with StudentTCdf(t, df) = p (lower-tail quantile).
double StudentTQuantile(double p, double df);
