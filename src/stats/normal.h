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

// Pr(Z > x) for a standard normal Z to full relative precision in both tails (Cody's rational
// approximations; the lower tail is NormalUpperTail(-x)). NormalCdf keeps its published
// absolute-error approximation for the callers built on it.
double NormalUpperTail(double x);
// Pr(0 < Z <= x) for |x| <= 0.66291 (negative below 0), to full relative precision near 0.
double NormalCentralMass(double x);
// Mills' ratio Pr(Z > x)/phi(x) for x >= 0, finite where the tail itself underflows.
double NormalMillsRatio(double x);
