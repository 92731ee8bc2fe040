// Twenty-two probability distributions behind one interface.
//
// A family code selects the distribution and a row of four doubles p0..p3 describes one member:
// the caller fills p0 and p1 (and p2 for the triangular family); PrepareFamilyParameters fills
// the derived entries. The routines take the parameter array and the index of the row's first
// double, and keep no state.
//
// The families and their rows (p2 and p3 derived unless marked "given"):
//  0 exponential: p0 mean.
//  1 smallest extreme value: p0 location mu, p1 scale beta; p2 = ln(1/beta).
//  2 lognormal: p0 mean of X, p1 sd of X; p2 mean of ln X, p3 sd of ln X.
//  3 normal: p0 mean, p1 sd.
//  4 Weibull: p0 shape k, p1 scale eta.
//  5 Poisson: p0 mean lambda; p2 = e^-lambda.
//  6 beta: p0 a, p1 b; p2 = ln B(a, b).
//  7 chi-square: p0 degrees of freedom nu; p2 = ln Gamma(nu/2).
//  8 Erlang (gamma with whole shape): p0 shape k (a whole number), p1 rate r;
//    p2 = ln r - ln Gamma(k).
//  9 Bernoulli: p0 probability p.
// 10 binomial: p0 probability p, p1 trials n; p2 = ln Gamma(n + 1), p3 = ln(1 - p).
// 11 F: p0 nu1, p1 nu2; p2 = ln Gamma((nu1 + nu2)/2) - ln Gamma(nu1/2) - ln Gamma(nu2/2),
//    p3 = (nu1/2) ln(nu1/nu2).
// 12 gamma: p0 shape k, p1 rate r; p2 = k ln r - ln Gamma(k).
// 13 Laplace: p0 location mu, p1 rate r.
// 14 logistic: p0 mean mu, p1 sd sigma.
// 15 discrete uniform: p0 lowest, p1 highest value.
// 16 geometric (failures before the first success): p0 probability p.
// 17 Student t: p0 nu; p2 = ln Gamma((nu + 1)/2) - ln(nu pi)/2 - ln Gamma(nu/2).
// 18 Pareto (support x >= 1): p0 shape alpha.
// 19 triangular: p0 lowest, p1 mode, p2 highest (given).
// 20 continuous uniform: p0 lowest, p1 highest.
// 21 negative binomial (trials up to the r-th success): p0 probability p, p1 successes r;
//    p2 = r ln p - ln Gamma(r), p3 = ln(1 - p).
//
// Markers: outside a family's support the density returns kUndefinedResult or kMissingValue
// (-32768.0) as each family's row in families.cpp says; FamilyQuantile returns kMissingValue at
// p = 0 for the families without a finite lower end and at p >= 1 for the unbounded ones. A
// family code outside 0..21 gives kUndefinedResult. Our checks add: a row that describes no
// member of its family (a scale that is not positive, a probability outside [0, 1], a NaN, a
// fractional Erlang shape, ...) and a NaN x or p give kUndefinedResult with a MathDomainError
// report under the entry's name; a p below 0 gives kUndefinedResult.
#pragma once

#include <cstdint>

#include "statmods/stats/markers.h"

using DistributionFamily = std::int32_t;

inline constexpr DistributionFamily kFamilyExponential = 0;
inline constexpr DistributionFamily kFamilySmallestExtremeValue = 1;
inline constexpr DistributionFamily kFamilyLognormal = 2;
inline constexpr DistributionFamily kFamilyNormal = 3;
inline constexpr DistributionFamily kFamilyWeibull = 4;
inline constexpr DistributionFamily kFamilyPoisson = 5;
inline constexpr DistributionFamily kFamilyBeta = 6;
inline constexpr DistributionFamily kFamilyChiSquare = 7;
inline constexpr DistributionFamily kFamilyErlang = 8;
inline constexpr DistributionFamily kFamilyBernoulli = 9;
inline constexpr DistributionFamily kFamilyBinomial = 10;
inline constexpr DistributionFamily kFamilyF = 11;
inline constexpr DistributionFamily kFamilyGamma = 12;
inline constexpr DistributionFamily kFamilyLaplace = 13;
inline constexpr DistributionFamily kFamilyLogistic = 14;
inline constexpr DistributionFamily kFamilyDiscreteUniform = 15;
inline constexpr DistributionFamily kFamilyGeometric = 16;
inline constexpr DistributionFamily kFamilyStudentT = 17;
inline constexpr DistributionFamily kFamilyPareto = 18;
inline constexpr DistributionFamily kFamilyTriangular = 19;
inline constexpr DistributionFamily kFamilyUniform = 20;
inline constexpr DistributionFamily kFamilyNegativeBinomial = 21;
// Number of families; the codes are 0 .. kFamilyCount - 1.
inline constexpr int kFamilyCount = 22;
// Number of doubles in a parameter row.
inline constexpr int kFamilyRowLength = 4;

// Floor of the chi-square density's argument and of the Erlang distribution function's, so that
// x = 0 gives a finite value.
inline constexpr double kDensityFloor = 1.0e-10;
// The exponential family's display range ends at this many means: the mean plus five standard
// deviations, as for the other families.
inline constexpr double kExponentialRangeFactor = 6.0;
// Multiple of the scale (smallest extreme value) or of the standard deviation (Erlang) at which
// the display range starts below the location or the mean.
inline constexpr double kRangeLowerFactor = -5.0;
// ln(0.001): the geometric family's display range ends where the upper tail is 0.1%.
inline constexpr double kGeometricRangeLog = -6.907755278982137;

// The name of a family ("normal", ...), or "" for a code outside 0..21.
const char* FamilyName(DistributionFamily family);
// How many leading parameters of a row the caller fills (1, 2 or 3), or 0 for an unknown code.
int FamilyParameterCount(DistributionFamily family);

// True when the row (its leading parameters) describes a member of the family.
bool FamilyRowAdmissible(DistributionFamily family, const double* row);
// Fills the derived entries of each of `rows` rows of four doubles starting at `parameters`.
void PrepareFamilyParameters(DistributionFamily family, double* parameters, int rows);
// Density at x, or for the counting families the probability of x.
double FamilyDensity(DistributionFamily family, int index, const double* parameters, double x);
// Probability of at most x.
double FamilyCdf(DistributionFamily family, int index, const double* parameters, double x);
// Probability of more than x, formed directly where it is small (ours: not 1 - FamilyCdf).
double FamilySurvival(DistributionFamily family, int index, const double* parameters, double x);
// The value at which the distribution function reaches p.
double FamilyQuantile(DistributionFamily family, int index, const double* parameters, double p);
// Writes a range of values that covers the distribution for display, lower below upper, both
// finite; a row that describes no member (or one whose range leaves the doubles) is reported and
// both ends are kUndefinedResult. Returns 1.
int FamilyRange(DistributionFamily family, int index, const double* parameters, double* upper,
                double* lower);
// The integral of FamilyDensity over [0, x] by the 32-point Gauss-Legendre rule, a density equal
// to either marker counting as 0.
double FamilyCdfByQuadrature(DistributionFamily family, int index, const double* parameters,
                             double x);
