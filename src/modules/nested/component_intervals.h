// Confidence intervals of the variance components of a nested random model, from the sources'
// mean squares, degrees of freedom and expected-mean-square coefficients.
//
// Each component's moment estimator is a linear combination of mean squares, sum d_k MS_k. The
// interval follows the form of that combination:
//   - one mean square (the innermost source): the exact chi-square interval;
//   - one mean square less another: the modified large-sample interval of Ting, Burdick,
//     Graybill, Jeyaratnam and Lu (1990); several mean squares, all added: that of Graybill and
//     Wang (1980);
//   - any other combination: Satterthwaite's interval, which needs an estimate above 0.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/nested/nested_analysis.h"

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

// One interval per source (sources 0 .. sourceCount-1) at the two-sided confidence level
// `level`. The arrays are laid out as NestedResults' meanSquares, sourceDf and emsCoefficients.
std::vector<ComponentInterval> ComputeComponentIntervals(const double* meanSquares,
                                                         const std::int32_t* sourceDf,
                                                         const double* ems, int sourceCount,
                                                         double level);
// The same with the degrees of freedom held as doubles (which may exceed 2^31).
std::vector<ComponentInterval> ComputeComponentIntervals(const double* meanSquares,
                                                         const double* sourceDf, const double* ems,
                                                         int sourceCount, double level);
std::vector<ComponentInterval> ComputeComponentIntervals(const NestedResults& results,
                                                         double level);

// Short English texts of a method and of a gap, for the tool's text and JSON.
const char* IntervalMethodText(IntervalMethod method);
const char* IntervalGapText(IntervalGap gap);
