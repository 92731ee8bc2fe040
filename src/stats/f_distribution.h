// The F distribution: density, distribution function and quantile.
#pragma once

// The floor of the density inside FCdf's quadrature (so that the rule never meets a 0 inside the
// support).
inline constexpr double kFDensityFloor = 1.0e-14;

// Density of F(a, b) at x.
double FDensity(double x, double a, double b);
// Pr(F <= x) for F(a, b), a, b > 0.
double FCdf(double x, double a, double b);
// The x with Pr(F(a, b) <= x) = p.
double FQuantile(double p, double a, double b);
