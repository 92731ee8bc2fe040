#include "modules/samplesize/power_curve.h"

#include <cmath>

#include "common/missing_value.h"
#include "modules/samplesize/count_distributions.h"
#include "modules/samplesize/parameter_values.h"
#include "stats/chi_square.h"
#include "stats/noncentral_t.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"

namespace {

bool IsCount(const PowerDesign& d) {
  return d.kind == kKindProportion || d.kind == kKindPoissonMean;
}

// The count of the n observations when the true value is x.
CountDistribution CountAt(const PowerDesign& d, double x) {
  if (d.kind == kKindProportion) return BinomialCount(d.n, x);
  return PoissonCount(static_cast<double>(d.n) * x);
}

// Beyond this noncentrality the library's series is not taken, and Z is negligible beside
// delta: T = (Z + delta)/S with S = sqrt(V/df) is delta/S to a relative 1e-5.
constexpr double kNoncentralityOfTheSeries = 1.0e5;

// Pr(T > t) for the t statistic of the mean with noncentrality delta; past the series' reach
// from delta/S alone, Pr(delta/S > t) a chi-square probability of V = df delta^2 / t^2.
double TStatisticAbove(double t, double df, double delta) {
  if (std::fabs(delta) <= kNoncentralityOfTheSeries) return NoncentralTUpperTail(t, df, delta);
  if (delta > 0.0) return t <= 0.0 ? 1.0 : ChiSquareCdf(df * (delta / t) * (delta / t), df);
  return t >= 0.0 ? 0.0 : ChiSquareUpperTail(df * (delta / t) * (delta / t), df);
}

// Pr(T < t), by the symmetry T(delta) = -T(-delta).
double TStatisticBelow(double t, double df, double delta) {
  return TStatisticAbove(-t, df, -delta);
}

double InUnit(double y) {
  if (!(y >= 0.0)) return 0.0;
  return y > 1.0 ? 1.0 : y;
}

}  // namespace

PowerDesign PowerDesignOf(const SampleSizeInputs& o, std::int32_t n) {
  PowerDesign d;
  d.kind = o.parameterKind;
  d.sidedness = o.sidedness;
  d.n = n;
  d.sigma = o.standardDeviation;
  d.level = 1.0 + (-0.01) * o.confidencePercent;
  d.theta0 = StatedValue(o);
  if (AsksForPower(o) && AlternativeAdmissible(o)) d.alternative = AlternativeValue(o);
  return d;
}

bool HasPowerCurve(const PowerDesign& d) {
  return d.n >= (IsCount(d) ? 1 : 2);
}

namespace {

CriticalValues CriticalValuesOf(const PowerDesign& d, bool bothTails) {
  CriticalValues c;
  const bool two = d.sidedness == kTwoSided;
  const double tail = two ? d.level / 2.0 : d.level;
  const double nu = static_cast<double>(d.n) - 1.0;
  switch (d.kind) {
    case kKindMean:
      c.t = StudentTQuantile(1.0 - tail, nu);
      break;
    case kKindStandardDeviation:
      c.chiHigh = ChiSquareQuantile(1.0 - tail, nu);
      c.chiLow = ChiSquareQuantile(tail, nu);
      break;
    default: {
      const CountDistribution stated = CountAt(d, d.theta0);
      // -1 when even a count of 0 is too likely to be rejected: the lower tail then rejects
      // nothing (F(-1) = 0) instead of all the probability at 0.
      if (bothTails || d.sidedness != kUpperSided) c.countLow = CountBelowLevel(stated, tail);
      if (bothTails || d.sidedness != kLowerSided) {
        c.countHigh = CountBelowLevel(stated, 1.0 - tail) + 2;
      }
      break;
    }
  }
  return c;
}

}  // namespace

CriticalValues PowerCriticalValues(const PowerDesign& d) {
  return CriticalValuesOf(d, true);
}

CriticalValues TestCriticalValues(const PowerDesign& d) {
  return CriticalValuesOf(d, false);
}

namespace {

void RangeAboutStatedValue(const PowerDesign& d, const CriticalValues& c, double& low,
                           double& high) {
  const double n = static_cast<double>(d.n);
  switch (d.kind) {
    case kKindMean: {
      const double s = SafeDivide(d.sigma, SafeSqrt(n));
      low = d.theta0 + kMeanRangeLow * s;
      high = d.theta0 + kMeanRangeHigh * s;
      return;
    }
    case kKindStandardDeviation: {
      const double nu = n - 1.0;
      low = d.sigma * SafeSqrt(SafeDivide(ChiSquareQuantile(kSdRangeLowLevel, nu), nu));
      high = d.sigma * SafeSqrt(SafeDivide(ChiSquareQuantile(kSdRangeHighLevel, nu), nu));
      return;
    }
    default: {
      const double lowCount = c.countLow > 0 ? static_cast<double>(c.countLow) : 0.0;
      const double lowRate = SafeDivide(lowCount, n);
      const double highRate = SafeDivide(static_cast<double>(c.countHigh), n);
      low = d.theta0 + kCountRangeWidenLow * (d.theta0 - lowRate);
      high = d.theta0 + kCountRangeWidenHigh * (highRate - d.theta0);
      return;
    }
  }
}

}  // namespace

void TrueValueRange(const PowerDesign& d, const CriticalValues& c, double& low, double& high) {
  RangeAboutStatedValue(d, c, low, high);
  if (d.alternative != kMissingValue) {
    const double margin = kAlternativeMargin * std::fabs(d.alternative - d.theta0);
    if (d.alternative - margin < low) low = d.alternative - margin;
    if (d.alternative + margin > high) high = d.alternative + margin;
  }
  if (d.kind != kKindMean && low < 0.0) low = 0.0;
  if (d.kind == kKindProportion && high > 1.0) high = 1.0;
}

double PowerAt(const PowerDesign& d, const CriticalValues& c, double x) {
  const double nu = static_cast<double>(d.n) - 1.0;
  const bool low = d.sidedness != kUpperSided;
  const bool high = d.sidedness != kLowerSided;
  switch (d.kind) {
    case kKindMean: {
      // The t statistic's noncentrality at the true mean x: (x - theta0) sqrt(n) / sigma.
      const double s = SafeDivide(d.sigma, SafeSqrt(static_cast<double>(d.n)));
      const double shift = SafeDivide(x - d.theta0, s);
      const double below = low ? TStatisticBelow(-c.t, nu, shift) : 0.0;
      const double above = high ? TStatisticAbove(c.t, nu, shift) : 0.0;
      return InUnit(below + above);
    }
    case kKindStandardDeviation: {
      const double r = SafeDivide(d.sigma * d.sigma, x * x);
      const double below = low ? ChiSquareCdf(r * c.chiLow, nu) : 0.0;
      const double above = high ? 1.0 - ChiSquareCdf(r * c.chiHigh, nu) : 0.0;
      return InUnit(below + above);
    }
    default: {
      // A true proportion outside [0, 1] or a negative mean has no count distribution.
      if (x < 0.0) x = 0.0;
      if (d.kind == kKindProportion && x > 1.0) x = 1.0;
      const CountDistribution count = CountAt(d, x);
      const double below = low ? CountCdf(count, c.countLow) : 0.0;
      const double above = high ? 1.0 - CountCdf(count, c.countHigh - 1) : 0.0;
      return InUnit(below + above);
    }
  }
}
