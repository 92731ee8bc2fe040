/*
 * Derives the stated value, the alternative and the precision wanted from the raw inputs.
 * AlternativeValue does no range check, so callers pair it with AlternativeAdmissible.
 */
#include "modules/samplesize/parameter_values.h"

#include <cmath>

#include "common/missing_value.h"
#include "stats/safe_math.h"

double StatedValue(const SampleSizeInputs& o) {
  switch (o.parameterKind) {
    case kKindMean:
      return o.mean;
    case kKindStandardDeviation:
      return o.standardDeviation;
    case kKindProportion:
      return o.proportion;
    default:
      return o.poissonMean;
  }
}

bool AlternativeBelow(const SampleSizeInputs& o) {
  return o.sidedness == kLowerSided;
}

double AlternativeValue(const SampleSizeInputs& o) {
  return AlternativeBelow(o) ? StatedValue(o) - o.difference : StatedValue(o) + o.difference;
}

// The power goal counts even with a blank difference, so a true result does not promise a usable
// alternative.
bool AsksForPower(const SampleSizeInputs& o) {
  if (o.sizingGoal == kGoalPower) return true;
  return o.sizingGoal == kGoalGivenSize && o.difference != kMissingValue;
}

bool AlternativeAdmissible(const SampleSizeInputs& o) {
  // Written as a negation so that NaN is refused along with 0 and negatives.
  if (!(o.difference > 0.0)) return false;
  const double alternative = AlternativeValue(o);
  if (!std::isfinite(alternative)) return false;
  switch (o.parameterKind) {
    case kKindMean:
      return true;
    case kKindProportion:
      // A proportion of 0.9 with a difference of 0.2 points to 1.1 and is refused.
      return alternative > 0.0 && alternative < 1.0;
    default:
      return alternative > 0.0;
  }
}

std::int32_t SmallestSize(std::int32_t kind) {
  return kind == kKindMean || kind == kKindStandardDeviation ? 2 : 1;
}

double ObservationSd(const SampleSizeInputs& o) {
  switch (o.parameterKind) {
    case kKindMean:
      return o.standardDeviation;
    case kKindProportion:
      return SafeSqrt((1.0 - o.proportion) * o.proportion);
    case kKindPoissonMean:
      return SafeSqrt(o.poissonMean);
    default:
      // CrossingBand divides by this result, but only count designs reach it.
      return 0.0;
  }
}

double WantedHalfWidth(const SampleSizeInputs& o) {
  if (o.sizingGoal == kGoalRelativePrecision) {
    // The absolute value keeps the width positive for a negative mean: 10 percent of -50 gives 5.
    return o.relativePrecisionPercent * std::fabs(StatedValue(o)) * 0.01;
  }
  return o.absolutePrecision;
}
