// The confidence interval of one variance component of a nested random model, or why there is
// none. Computed by component_intervals.h; a part of the analysis's results.
#pragma once

#include <vector>

inline constexpr double kDefaultIntervalLevel = 0.95;

enum class IntervalMethod {
  kNone,  // no interval: see the gap
  kExactChiSquare,
  kModifiedLargeSample,
  kSatterthwaite,
};

// Why a component has no interval.
enum class IntervalGap {
  kNone,                    // the interval exists
  kLevelOutOfRange,         // the level is not strictly between 0 and 1
  kNoDegreesOfFreedom,      // the source has no degrees of freedom
  kNoMatchingCombination,   // no combination of mean squares estimates the component
  kEstimateNotPositive,     // Satterthwaite's interval needs an estimate above 0
  kTooFewDegreesOfFreedom,  // Satterthwaite's df so small that the upper limit is not finite
};

struct ComponentInterval {
  int source = 0;
  IntervalGap gap = IntervalGap::kNone;
  IntervalMethod method = IntervalMethod::kNone;
  double level = kDefaultIntervalLevel;
  // The unbiased moment estimate, sum d_k MS_k, before any negative value is set to 0, and the
  // d_k per source. Filled whenever the combination exists, even when the interval does not.
  double estimate = 0.0;
  std::vector<double> coefficients;
  // The chi-square degrees of freedom of an exact or Satterthwaite interval; 0 for the modified
  // large-sample interval, which has none.
  double df = 0.0;
  double lower = 0.0;
  double upper = 0.0;
  // A limit below 0 is set to 0, the lower bound of a variance.
  bool lowerTruncated = false;
  bool upperTruncated = false;
};

// Short English texts of a method and of a gap, for the texts and the tool's JSON.
const char* IntervalMethodText(IntervalMethod method);
const char* IntervalGapText(IntervalGap gap);
