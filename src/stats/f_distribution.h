// The F distribution: density, distribution function and quantile.
#pragma once

// The floor of FDensity for x > 0.
inline constexpr double kFDensityFloor = 1.0e-14;

// Density of F(a, b) at x, at least kFDensityFloor for x > 0.
double FDensity(double x, double a, double b);
// Pr(F <= x) for F(a, b); 0.0 for a < 1 or b < 1.
double FCdf(double x, double a, double b);
// The x with Pr(F(a, b) <= x) = p.
double FQuantile(double p, double a, double b);
