// The chi-square distribution: distribution function and quantile.
#pragma once

// Degrees of freedom from which the distribution function takes the incomplete gamma tails of
// gamma_tails.h instead of its sums (whose cost grows as the square root of df), and the
// quantile starts from the Wilson-Hilferty inverse alone.
inline constexpr double kChiSquareNormalDf = 5.0e4;
// For df that is not even: the x/2 from which the upper-tail asymptotic series is used, and the
// number of its terms beyond the finite sum; at x/2 >= 15 the series errs by less than 1e-13.
inline constexpr double kChiSquareAsymptoticM = 15.0;
// Degrees of freedom above which FQuantile uses its limit forms. Their error never falls to the
// inverse beta's: the normal form errs by 4e-4 in the probability at a = b = 1e6 (the skewness
// of F) and the chi-square forms by the order of b/a, up to 0.08 where the other df is just below
// this limit; so it is the largest df at which the inverse-beta branch still runs (IncompleteBeta
// reduces b/2 in up to kBetaReductionLimit rounds, a millisecond or so). ChiSquareCdf, which
// folds its factor e^(-x/2) into its terms, holds no factor at e^-500 beyond any x.
inline constexpr double kAsymptoticLimit = 1.0e6;
// Length of the lower series of ChiSquareCdf (x/2 below kChiSquareAsymptoticM): its terms run up
// to m^60/Gamma(61), the last enlarged for the rest, which leaves out less than 1e-17 at m = 15.
inline constexpr double kChiSquareSeriesLength = 60.0;
// Limit of the degrees-of-freedom counter when ChiSquareQuantile looks for a positive second
// starting point: the Wilson-Hilferty point of d degrees of freedom is positive for upper
// deviates below (1 - w)/sqrt(w), w = 2/(9 d), which at 400 is 42, beyond the deviate (38.5) of
// the smallest positive double.
inline constexpr double kChiSquareSearchDfCap = 400.0;

// Pr(X <= x) for a chi-square X with df degrees of freedom.
double ChiSquareCdf(double x, double df);
// Pr(X > x), formed directly where it is the smaller tail.
double ChiSquareUpperTail(double x, double df);
// The x with ChiSquareCdf(x, df) = p.
double ChiSquareQuantile(double p, double df);
// The x with 1 - ChiSquareCdf(x, df) = q, q given as it is.
double ChiSquareUpperQuantile(double q, double df);
