// The power function of the exact test of the stated value at a size, over plain values: the
// critical values of the test, the range of true values the chart shows, and the power at a
// true value. The tests are the one-sample t test (mean), the chi-square test (standard
// deviation) and the exact binomial and Poisson tests with equal tails (counts).
#pragma once

#include <cstdint>

#include "modules/samplesize/sample_size.h"

// Points of the curve.
inline constexpr int kPowerCurvePoints = 51;

// The range of the mean's true values, in standard errors s / sqrt(n) about the stated mean.
inline constexpr double kMeanRangeLow = -5.0;
inline constexpr double kMeanRangeHigh = 5.0;
// The range of a proportion's or Poisson mean's true values: the stated value plus these
// factors times the distance from it to each critical count as a rate (the lower factor is
// negative, the distance below the stated value being positive).
inline constexpr double kCountRangeWidenLow = -1.5;
inline constexpr double kCountRangeWidenHigh = 1.5;
// The standard deviation's range: the sample standard deviation's 0.01 and 99.99 percent points.
inline constexpr double kSdRangeLowLevel = 0.0001;
inline constexpr double kSdRangeHighLevel = 0.9999;
// A range widened to take in the alternative reaches this fraction of the distance from the
// stated value to the alternative beyond it, so that the alternative's mark is not on the edge.
inline constexpr double kAlternativeMargin = 0.25;

struct PowerDesign {
  std::int32_t kind = kKindMean;
  std::int32_t sidedness = kTwoSided;
  std::int32_t n = 0;
  double theta0 = 0.0;  // the stated value
  double sigma = 1.0;   // the standard deviation of the mean and standard deviation kinds
  double level = 0.05;  // A, the test's whole level (not halved)
  // The alternative the design asks a power for, which the range takes in; kMissingValue for
  // none.
  double alternative = -32768.0;
};

PowerDesign PowerDesignOf(const SampleSizeInputs& options, std::int32_t n);

// True when the design has a curve: n >= 2 for the mean and the standard deviation, n >= 1 for
// the counts.
bool HasPowerCurve(const PowerDesign& design);

struct CriticalValues {
  double t = 0.0;       // mean: the t quantile
  double chiLow = 0.0;  // standard deviation: the lower and upper chi-square quantiles
  double chiHigh = 0.0;
  std::int64_t countLow = 0;   // counts: reject at or below countLow (-1: none), at or above
  std::int64_t countHigh = 0;  // countHigh
};

// The critical values of both tails, as the chart's range needs them.
CriticalValues PowerCriticalValues(const PowerDesign& design);
// Those of the tails the test rejects in only (both for a two-sided test): enough for PowerAt,
// at half the cost of a one-sided test's counts.
CriticalValues TestCriticalValues(const PowerDesign& design);

// The range of true values [low, high], wide enough to take in the alternative; proportions
// stay within [0, 1], Poisson means at or above 0.
void TrueValueRange(const PowerDesign& design, const CriticalValues& critical, double& low,
                    double& high);

// The probability that the test rejects the stated value when the true value is x, within
// [0, 1], from the tails the test rejects in only: for the mean by the noncentral t distribution,
// for the standard deviation by the chi-square distribution, for the counts by the binomial and
// Poisson sums.
double PowerAt(const PowerDesign& design, const CriticalValues& critical, double x);
