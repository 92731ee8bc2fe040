// NiceRange: round limits, an interval count and a label divisor for a data range.
//
// The work is done in units of H, the power of ten at or below the span. The limits are first
// rounded outwards to tenths of H (a low end that is small beside the high end drops to 0);
// the interval count is then chosen among the counts that steps of 5, 4, 3, 2 and 1 units (and,
// when all of those are few, of tenths of those units) give across the rounded span, preferring
// the largest whole count of at least kQuarterStep. The ticks are rounded to whole numbers in
// a unit a power of ten below H, and a power of ten d brings them back to data units.
//
// Departures from a plain reading, for sound results:
// - one missing limit takes the other's value (the range is then widened as a zero-width one);
//   a high end below the low end is swapped with it; limits beyond +-1e300 are clamped, so that
//   the span stays finite;
// - whole-number tests and the roundings of the limits and of d forgive a round-off of
//   kRoundOff (see round_off.h), so that data ending at 0.1 + 0.2 still get 0..0.3;
// - when no count qualifies (spans far wider than kMaxIntervals steps of 5 units, which the
//   rounding above never produces), kMaxIntervals intervals of the span are used.
#include "chart/nice_range.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/chart_constants.h"
#include "chart/round_off.h"
#include "common/missing_value.h"
#include "stats/safe_math.h"

namespace {

using namespace chart_constants;
namespace ro = chart_round_off;

constexpr double kLargestLimit = 1e300;
constexpr double kZeroLowEnd = 0.001;  // stands for a minimum of exactly 0 in the ratio test
constexpr double kStepUnits[] = {5.0, 4.0, 3.0, 2.0, 1.0};

// 10 raised to the smallest whole exponent at or above log10(ratio).
double PowerOfTenAbove(double ratio) {
  if (!(ratio > 0.0) || !std::isfinite(ratio)) return 1.0;
  return SafePow(10.0, ro::Ceil(SafeLog10(ratio)));
}

// Interval-count candidates across span S (in units of H), in the order of the step units.
std::vector<double> IntervalCandidates(double S) {
  std::vector<double> candidates;
  for (double u : kStepUnits) {
    double q = S / u;
    if (q > kMaxIntervals) return candidates;
    candidates.push_back(q);
  }
  // All five coarse counts are few: try tenths of the units too.
  for (double u : kStepUnits) {
    double q = S / (u * kCoarse);
    double down = std::floor(q + kHalf);
    if (std::fabs(q - down) < kCoordUnscale) q = down;
    double up = std::ceil(q + kHalf);
    if (std::fabs(q - up) < kCoordUnscale) q = up;
    if (q > kMaxIntervals) break;
    candidates.push_back(q);
  }
  return candidates;
}

// The largest whole candidate when it is at least kQuarterStep, otherwise the largest.
double ChooseCount(const std::vector<double>& candidates) {
  double largestWhole = -1.0;
  double largest = -1.0;
  for (double q : candidates) {
    if (ro::IsWhole(q) && ro::NearestWhole(q) > largestWhole) largestWhole = ro::NearestWhole(q);
    largest = std::max(largest, q);
  }
  if (largestWhole >= kQuarterStep) return largestWhole;
  if (largest > 0.0) return largest;
  return kMaxIntervals;
}

bool IsQuietDivisor(double d) {
  return ro::Same(d, kCoarse) || ro::Same(d, kFine) || ro::Same(d, kDivisor3) ||
         ro::Same(d, kDivisor4);
}

}  // namespace

NiceRangeResult NiceRange(double low, double high) {
  // 1. Missing limits.
  bool lowMissing = low == kMissingValue;
  bool highMissing = high == kMissingValue;
  if (lowMissing && highMissing) {
    low = 0.0;
    high = 1.0;
  } else if (lowMissing) {
    low = high;
  } else if (highMissing) {
    high = low;
  }
  if (std::isnan(low) || std::isnan(high)) {
    low = 0.0;
    high = 1.0;
  }
  low = std::clamp(low, -kLargestLimit, kLargestLimit);
  high = std::clamp(high, -kLargestLimit, kLargestLimit);
  if (high < low) std::swap(low, high);

  // 2. A zero-width range is widened.
  if (high == low || std::fabs(high - low) <= kTinySpan) {
    if (low != 0.0) {
      low = low + std::fabs(low) * kWidenLow;
      high = high + std::fabs(high) * kCoarse;
    } else {
      low = -0.1;
      high = 0.1;
    }
  }

  // 3. The power of ten of the span.
  const double H = SafePow(10.0, ro::Floor(SafeLog10(high - low)));

  // 4. Candidate limits in units of H.
  const double M = ro::Ceil(high / H * kFine) * kCoarse;
  const double K = low / H;
  double m = std::fabs(K) < kFine ? ro::Floor(K * kFine) * kCoarse : ro::Floor(K);
  if (m == 0.0) m = kZeroLowEnd;
  if (M / m > kQuarterStep) m = 0.0;

  // 5, 6. Interval count and step.
  const double S = M - m;
  const double chosen = ChooseCount(IntervalCandidates(S));
  const int n = static_cast<int>(ro::Ceil(chosen));
  const double step = S / chosen;

  // 7. Ticks in units of H.
  std::vector<double> t(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) t[i] = m + i * step;

  // 8. Whole-number scaling.
  double reference = t[0] > 0.0 ? t[0] : t[n];
  if (!ro::IsWhole(reference)) {
    double factor = SafePow(10.0, std::ceil(reference - std::floor(reference)));
    for (double& tick : t) tick *= factor;
  }

  // 9. Rounding, finer when two neighbours would coincide.
  std::vector<double> r(t.size());
  bool coincide = false;
  for (int i = 0; i <= n; ++i) {
    r[i] = std::floor(t[i] + kHalf);
    if (i > 0 && r[i - 1] == r[i]) coincide = true;
  }
  if (coincide) {
    for (int i = 0; i <= n; ++i) {
      r[i] = std::ceil(t[i] * kFine) * kCoarse;
      // Relative round-off too: far from zero kTinySpan is below the spacing of doubles.
      double lower = ro::Ceil(t[i] * kFine - kTinySpan) * kCoarse;
      if (lower < r[i]) r[i] = lower;
    }
  }

  // 10. The factor from rounded ticks back to data units.
  double d;
  if (high > 0.0 && r[n] > 0.0) {
    d = std::fabs(r[n] - high) < kTinySpan ? 1.0 : PowerOfTenAbove(kStepBias / (r[n] / high));
    if (r[0] < 0.0) {
      if (std::fabs(r[0] - low) < kTinySpan) {
        d = std::fabs(d) > kStepBias ? std::fabs(d) : 1.0;
      } else {
        double e = std::fabs(PowerOfTenAbove(kStepBias / (r[0] / low)));
        d = std::max(std::fabs(d), e);
      }
    }
  } else {
    d = std::fabs(r[0] - low) < kTinySpan || low == 0.0
            ? 1.0
            : std::fabs(PowerOfTenAbove(kStepBias / (r[0] / low)));
  }

  // 11, 12.
  NiceRangeResult result;
  result.intervals = n;
  result.minimum = r[0] * d;
  result.maximum = r[n] * d;
  result.divisor = IsQuietDivisor(d) ? 1.0 : d;
  return result;
}
