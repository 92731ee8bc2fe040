/*
 * Gathers the figures shown for a design around a size that is already known. AnalyseSampleSize
 * computes that size first, while DescribeSampleSize takes it as given; both end in the same
 * result. A nonzero status stops the work early and leaves the remaining figures at their
 * defaults. The power curve is kept as a design, critical values and a range, from which
 * PowerCurvePoints later computes the points.
 */
#include "modules/samplesize/sample_size_results.h"

#include "modules/samplesize/parameter_values.h"
#include "stats/normal.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"

namespace {

// The half-width of a given size by the module's formulas: t s / sqrt(n) for the mean,
// z s / sqrt(n) for the counts; the standard deviation has no such formula and takes the exact
// chi-square interval's.
double AchievedHalfWidth(const SampleSizeInputs& o, std::int32_t n, const ExactInterval& exact) {
  const double a = WorkingLevel(o);
  const double size = static_cast<double>(n);
  switch (o.parameterKind) {
    case kKindMean:
      // The t quantile has n - 1 degrees of freedom: a size of 25 uses 24 and divides by 5.
      return StudentTQuantile(1.0 - a, size - 1.0) / SafeSqrt(size) * o.standardDeviation;
    case kKindStandardDeviation:
      return exact.halfWidth;
    default:
      return NormalQuantile(1.0 - a) / SafeSqrt(size) * ObservationSd(o);
  }
}

bool SmallExpectation(const SampleSizeInputs& o, std::int32_t n) {
  if (n < 1) return false;
  if (o.parameterKind == kKindPoissonMean) {
    return o.poissonMean * static_cast<double>(n) <= kSmallExpectedCount;
  }
  if (o.parameterKind != kKindProportion) return false;
  // The rarer outcome may be the success or the failure: a proportion of 0.97 at a size of 100
  // gives 0.03 * 100 = 3, which is at most 5 and raises the warning.
  const double rarer = o.proportion < 0.5 ? o.proportion : 1.0 - o.proportion;
  return rarer * static_cast<double>(n) <= kSmallExpectedCount;
}

PowerCurveResults CurveOf(const SampleSizeInputs& o, std::int32_t n) {
  PowerCurveResults curve;
  curve.design = PowerDesignOf(o, n);
  // Without a curve the design is still filled in, but present stays false and the critical values
  // and range must not be used.
  if (!HasPowerCurve(curve.design)) return curve;
  curve.present = true;
  curve.critical = PowerCriticalValues(curve.design);
  TrueValueRange(curve.design, curve.critical, curve.low, curve.high);
  return curve;
}

}  // namespace

std::vector<PowerCurvePoint> PowerCurvePoints(const PowerCurveResults& curve) {
  std::vector<PowerCurvePoint> points;
  if (!curve.present) return points;
  for (int i = 0; i < kPowerCurvePoints; ++i) {
    // Dividing by one less than the number of points puts the first point on low and the last on
    // high.
    const double x = curve.low + i * (curve.high - curve.low) / (kPowerCurvePoints - 1);
    points.push_back({x, PowerAt(curve.design, curve.critical, x)});
  }
  return points;
}

SampleSizeResults DescribeSampleSize(const SampleSizeInputs& o, const SampleSizeResult& published) {
  SampleSizeResults r;
  r.inputs = o;
  r.status = published.status;
  r.sampleSize = published.sampleSize;
  r.method = MethodOf(o);
  if (r.status != 0) return r;
  const std::int32_t n = r.sampleSize;
  if (AsksForPower(o) && AlternativeAdmissible(o)) {
    r.alternative = AlternativeValue(o);
    r.powerAtSize = ExactPowerAt(o, n);
  }
  if (o.sizingGoal == kGoalPower) {
    r.exactSize = ExactSizeForPower(o, n);
  } else {
    // Has to come before the achieved half-width, which for the standard deviation is read from
    // this interval.
    r.exactInterval = ExactIntervalAt(o, n);
    if (o.sizingGoal == kGoalGivenSize) {
      r.achievedHalfWidth = AchievedHalfWidth(o, n, r.exactInterval);
    } else {
      r.exactSize.size = ExactSizeForPrecision(o, n);
    }
  }
  r.smallExpectation = SmallExpectation(o, n);
  r.curve = CurveOf(o, n);
  return r;
}

SampleSizeResults AnalyseSampleSize(const SampleSizeInputs& o) {
  return DescribeSampleSize(o, SizeSample(o));
}
