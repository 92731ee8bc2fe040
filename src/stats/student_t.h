// Student's t distribution: distribution function and quantile.
#pragma once

// Degrees of freedom above which StudentTCdf and StudentTQuantile use the normal distribution:
// there the t distribution is the normal one to within a relative (t^4 + ...)/(4 df), below
// 1e-10 for every tail down to the smallest double (t = 38.5), so that the normal tail of
// NormalUpperTail serves for the distribution function, and the normal quantile's absolute
// 1.5e-8 for the quantile as it does for Hill's algorithm at large df. Below it the t branch's
// incomplete beta costs a continued fraction of about sqrt(t^2) terms or an expansion.
inline constexpr double kStudentDfNormalLimit = 1.0e16;

// Pr(T <= t) for Student's t with df > 0 degrees of freedom (df need not be integral).
double StudentTCdf(double t, double df);
// The t with StudentTCdf(t, df) = p (lower-tail quantile).
double StudentTQuantile(double p, double df);
