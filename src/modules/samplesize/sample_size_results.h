// The results of one sample size design as one value: the inputs, the module's size by its
// published method, the exact figures beside it and the power curve. The report, the power
// chart and the tool's JSON are formatters over it.
#pragma once

#include <cstdint>
#include <vector>

#include "common/missing_value.h"
#include "modules/samplesize/exact_interval.h"
#include "modules/samplesize/exact_power.h"
#include "modules/samplesize/power_curve.h"
#include "modules/samplesize/sample_size.h"

// The power function of the test at the size and the range of true values it is shown over.
// Its points cost a sum over the count's distribution each for the counts, so they are
// computed where they are shown (PowerCurvePoints, and the chart over its rounded axis).
struct PowerCurveResults {
  bool present = false;  // false when the size has no curve (below 2 for the mean and sd)
  PowerDesign design;
  CriticalValues critical;
  // The range of true values, taking in the alternative.
  double low = 0.0;
  double high = 0.0;
};

struct PowerCurvePoint {
  double x;
  double power;
};

// kPowerCurvePoints points evenly over [low, high]; none when the curve is not present.
std::vector<PowerCurvePoint> PowerCurvePoints(const PowerCurveResults& curve);

struct SampleSizeResults {
  SampleSizeInputs inputs;
  // 0, or the resource string of the reason there are no results.
  int status = 0;
  // The module's size by its published method (the given size for that goal).
  std::int32_t sampleSize = kImpossibleSize;
  SizingMethod method = SizingMethod::kGivenSize;
  // The alternative the power is computed against; kMissingValue when the design asks for none.
  double alternative = kMissingValue;
  // The exact power at sampleSize against the alternative; kMissingValue when none is asked.
  double powerAtSize = kMissingValue;
  // The smallest size whose exact power (power goal) or exact interval (precision goals) meets
  // the goal; none for a given size.
  ExactSize exactSize;
  // The exact interval at sampleSize (precision goals and a given size).
  ExactInterval exactInterval;
  // For a given size, the half-width it achieves by the module's formulas (kMissingValue for the
  // other goals): the t interval's for the mean, the normal approximation's for the counts, the
  // exact chi-square interval's for the standard deviation.
  double achievedHalfWidth = kMissingValue;
  // For the counts: the rarer outcome's expected count at sampleSize is kSmallExpectedCount or
  // less, where the normal approximation behind the size is doubtful.
  bool smallExpectation = false;
  PowerCurveResults curve;
};

// At or below this expected count of the rarer outcome the normal approximation behind the
// counts' sizes is doubtful.
inline constexpr double kSmallExpectedCount = 5.0;

// The results of the options with the size and status the computation gave them (a record's
// sampleSize and statusCode).
SampleSizeResults DescribeSampleSize(const SampleSizeInputs& options,
                                     const SampleSizeResult& published);

// The results of the options, their size computed.
SampleSizeResults AnalyseSampleSize(const SampleSizeInputs& options);
