// The studentized range distribution: distribution function, quantile and the quantile's
// starting value.
#pragma once

// The standard node spacing of the double integral (AS 190's step).
inline constexpr double kRangeStandardStep = 0.45;
// Most means the routines take: the inner panels narrow as 1/sqrt(r), so that the integration's
// time and memory grow as sqrt(r) (a quantile's search at nu = 0.3 took 4 s at r = 1e4, 1 s at
// 1e3; at r = 1e300 the panels had exhausted the memory).
inline constexpr double kRangeMostMeans = 1.0e3;
// A row contribution at or below which the outer integration may stop (AS 190's pcutk).
inline constexpr double kRangeRowCut = 0.0001;
// An exponent below which a term's exponent is replaced by -300: such a term (below 2e-22) cannot
// move a probability, and the replacement keeps the exponential well inside its range.
inline constexpr double kRangeExpFloor = -50.0;
// Degrees of freedom at or above which the starting value omits its small-sample corrections
// (AS 190.2's vmax).
inline constexpr double kRangeMaxDf = 120.0;
// The quantile search uses the coarse step 0.9 when nu >= kRangeCoarseDf and p >= kRangeCoarseP.
inline constexpr double kRangeCoarseDf = 120.0;
inline constexpr double kRangeCoarseP = 0.9;
// Distance |P(start) - p| at which the quantile search returns its starting value at once.
inline constexpr double kRangeStartCut = 0.00005;
// Distance |P(q) - p| of the best point so far at which the quantile search stops.
inline constexpr double kRangeLoopCut = 0.00005;
// Second-point probability at or above which 0.9999999 is used instead.
inline constexpr double kRangeP1Cap = 0.9999999;
// Where StudentizedRangeCdf keeps AS 190: from this many degrees of freedom on, for at most this
// many means, and for values at least kRangeAs190Band from 0 and 1; there its error is at most
// kRangeAs190Bound (measured; at nu = 1 and 2 it had reached 1.1e-2 with 100 means).
inline constexpr double kRangeAs190LeastNu = 3.0;
inline constexpr double kRangeAs190MostR = 20.0;
inline constexpr double kRangeAs190Band = 1.0e-3;
inline constexpr double kRangeAs190Bound = 6.0e-5;

// Pr(Q <= q) for the studentized range of r normal samples with an independent scale estimate of
// nu degrees of freedom, integrated with node spacing `step`.
double StudentizedRangeCdf(double nu, double r, double q, double step);
// Pr(Q > q), formed directly where it is small.
double StudentizedRangeUpperTail(double nu, double r, double q);
// The q with StudentizedRangeCdf(nu, r, q, step) = p.
double StudentizedRangeQuantile(double nu, double r, double p);
// A starting approximation of the quantile (AS 190.2).
double StudentizedRangeStart(double nu, double r, double p);
