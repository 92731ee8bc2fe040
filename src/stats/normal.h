// The standard normal distribution function and its inverse, plain and with mean and standard
// deviation.
#pragma once

// Result of NormalQuantile at p = 0: a large finite value standing for minus infinity, beyond
// the quantile of the smallest positive double (-38.5) and still safe to square and cube.
inline constexpr double kNormalQuantileAtZero = -1.0e10;
// Result of NormalQuantile at p = 1: stands for plus infinity, as above.
inline constexpr double kNormalQuantileAtOne = 1.0e10;

// Pr(Z <= x) for a standard normal Z.
double NormalCdf(double x);
// NormalCdf((x - mean) / sd); sd is not tested.
double NormalCdfScaled(double x, double mean, double sd);
// The z with NormalCdf(z) = p (lower-tail quantile).
double NormalQuantile(double p);
// mean + sd * NormalQuantile(p).
double NormalQuantileScaled(double p, double mean, double sd);
