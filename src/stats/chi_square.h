// The chi-square distribution: distribution function and quantile.
#pragma once

// Degrees of freedom at or above which both functions use the Wilson-Hilferty approximation.
inline constexpr double kChiSquareNormalDf = 5.0e4;
// For odd degrees of freedom: the x/2 from which the upper-tail asymptotic series is used, and
// the number of terms that series carries beyond the exact finite sum.
inline constexpr double kChiSquareAsymptoticM = 15.0;
// x/2 above which the exponential factor of ChiSquareCdf is held at e^-500; also the degrees of
// freedom above which FQuantile uses its limit forms.
inline constexpr double kAsymptoticLimit = 1.0e6;
// Length of the lower power series of ChiSquareCdf: it is summed up to the term in x^(this)/2^.
inline constexpr double kChiSquareSeriesLength = 60.0;
// Limit of the degrees-of-freedom counter when ChiSquareQuantile looks for a positive second
// starting point.
inline constexpr double kChiSquareSearchDfCap = 400.0;
// Probability at or below which ChiSquareQuantile uses its tighter tolerance (df <= 3).
inline constexpr double kChiSquareTightP = 0.001;
// Residual p - ChiSquareCdf(x) below which ChiSquareQuantile stops.
inline constexpr double kChiSquareResidualTol = 1.0e-13;

// Pr(X <= x) for a chi-square X with df degrees of freedom.
double ChiSquareCdf(double x, double df);
// The x with ChiSquareCdf(x, df) = p.
double ChiSquareQuantile(double p, double df);
