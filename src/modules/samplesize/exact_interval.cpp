#include "modules/samplesize/exact_interval.h"

#include <cmath>

#include "modules/samplesize/parameter_values.h"
#include "modules/samplesize/size_search.h"
#include "stats/beta_quantile.h"
#include "stats/chi_square.h"
#include "stats/markers.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"

namespace {

// The limits of a two-sided interval at level a in each tail, or of a one-sided one at level a.
struct Limits {
  double lower;
  double upper;
};

Limits IntervalLimits(const SampleSizeInputs& o, double n, double a) {
  const double theta = StatedValue(o);
  switch (o.parameterKind) {
    case kKindMean: {
      const double h = StudentTQuantile(1.0 - a, n - 1.0) * o.standardDeviation / SafeSqrt(n);
      return {theta - h, theta + h};
    }
    case kKindStandardDeviation: {
      // s^2 (n - 1) / sigma^2 is chi-square with n - 1 degrees of freedom.
      const double nu = n - 1.0;
      return {theta * SafeSqrt(nu / ChiSquareQuantile(1.0 - a, nu)),
              theta * SafeSqrt(nu / ChiSquareQuantile(a, nu))};
    }
    case kKindProportion: {
      // Clopper and Pearson (1934): the beta quantiles at x successes of n, here x = n p.
      const double x = n * theta;
      return {BetaQuantile(a, x, n - x + 1.0), BetaQuantile(1.0 - a, x + 1.0, n - x)};
    }
    default: {
      // Garwood (1936): chi-square quantiles at the total count x = n lambda, per observation.
      const double x = n * theta;
      return {ChiSquareQuantile(a, 2.0 * x) / (2.0 * n),
              ChiSquareQuantile(1.0 - a, 2.0 * x + 2.0) / (2.0 * n)};
    }
  }
}

bool Usable(double limit) {
  return limit != kUndefinedResult && limit != kMissingValue && std::isfinite(limit);
}

}  // namespace

ExactInterval ExactIntervalAt(const SampleSizeInputs& o, std::int32_t n) {
  ExactInterval interval;
  if (n < SmallestSize(o.parameterKind)) return interval;
  if (o.parameterKind == kKindProportion && n > kLargestClopperPearsonSize) return interval;
  const Limits limits = IntervalLimits(o, static_cast<double>(n), WorkingLevel(o));
  const double theta = StatedValue(o);
  if (o.sidedness != kUpperSided) {
    if (!Usable(limits.lower)) return interval;
    interval.lower = limits.lower;
  }
  if (o.sidedness != kLowerSided) {
    if (!Usable(limits.upper)) return ExactInterval();
    interval.upper = limits.upper;
  }
  const double below = interval.lower != kMissingValue ? theta - interval.lower : 0.0;
  const double above = interval.upper != kMissingValue ? interval.upper - theta : 0.0;
  interval.halfWidth = below > above ? below : above;
  return interval;
}

std::int32_t ExactSizeForPrecision(const SampleSizeInputs& o, std::int32_t published) {
  const double wanted = WantedHalfWidth(o);
  if (!(wanted > 0.0)) return kMissingInt;
  const std::int32_t least = SmallestSize(o.parameterKind);
  std::int32_t start = published;
  const double atPublished = ExactIntervalAt(o, published).halfWidth;
  if (atPublished != kMissingValue) {
    const double ratio = atPublished / wanted;
    const double predicted = std::ceil(static_cast<double>(published) * ratio * ratio);
    if (predicted >= least && predicted <= kLargestSampleSize) {
      start = static_cast<std::int32_t>(predicted);
    }
  }
  const std::int32_t size = FirstSizeMeeting(start, least, [&](std::int32_t n) {
    // Beyond the Clopper-Pearson limits' reach the goal counts as not met.
    const double h = ExactIntervalAt(o, n).halfWidth;
    return h != kMissingValue && h <= wanted;
  });
  return size;
}
