// NiceRange: round limits, an interval count and a label divisor for a data range.
//
// The work is done in units of H, the power of ten at or below the span. The limits are first
// rounded outwards to tenths of H (a low end that is small beside the high end drops to 0);
// the interval count is then chosen among the counts that steps of 5, 4, 3, 2 and 1 units (and,
// when all of those are few, of tenths of those units) give across the rounded span, preferring
// the largest whole count of at least kFewestPreferredIntervals. The ticks are rounded to whole
// numbers in a unit a power of ten below H, and a power of ten d brings them back to data units.
//
// Choices made for sound results:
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
constexpr double kNoCandidate = -1.0;  // below every interval count

double PowerOfTen(double exponent) {
  return SafePow(10.0, exponent);
}

// 10 raised to the smallest whole exponent at or above log10(ratio).
double PowerOfTenAbove(double ratio) {
  if (!(ratio > 0.0) || !std::isfinite(ratio)) return kNoFactor;
  return PowerOfTen(ro::Ceil(SafeLog10(ratio)));
}

// The power of ten that brings a rounded end tick to the data's end, as far as a power of ten
// can: the one at or above end / tick.
double FactorToEnd(double tick, double end) {
  return PowerOfTenAbove(kNoFactor / (tick / end));
}

// Interval-count candidates across span S (in units of H), in the order of the step units.
std::vector<double> IntervalCandidates(double S) {
  std::vector<double> candidates;
  for (double u : kStepUnits) {
    double q = S / u;
    if (q > kMaxIntervals) return candidates;
    candidates.push_back(q);
  }
  // All five coarse counts are few: try tenths of the units too. A count that misses a whole
  // number by round-off only is taken as that number.
  for (double u : kStepUnits) {
    double q = S / (u * kFineUnit);
    double down = std::floor(q + kRoundingOffset);
    if (std::fabs(q - down) < kCountSnapTolerance) q = down;
    double up = std::ceil(q + kRoundingOffset);
    if (std::fabs(q - up) < kCountSnapTolerance) q = up;
    if (q > kMaxIntervals) break;
    candidates.push_back(q);
  }
  return candidates;
}

// The largest whole candidate when it is at least kFewestPreferredIntervals, otherwise the
// largest.
double ChooseCount(const std::vector<double>& candidates) {
  double largestWhole = kNoCandidate;
  double largest = kNoCandidate;
  for (double q : candidates) {
    if (ro::IsWhole(q) && ro::NearestWhole(q) > largestWhole) largestWhole = ro::NearestWhole(q);
    largest = std::max(largest, q);
  }
  if (largestWhole >= kFewestPreferredIntervals) return largestWhole;
  if (largest > 0.0) return largest;
  return kMaxIntervals;
}

bool IsQuietDivisor(double d) {
  for (double quiet : kQuietDivisors) {
    if (ro::Same(d, quiet)) return true;
  }
  return false;
}

}  // namespace

NiceRangeResult NiceRange(double low, double high) {
  // A missing limit takes the other's value; with both missing, or a limit that is not a
  // number, the axis shows the default range.
  bool lowMissing = low == kMissingValue;
  bool highMissing = high == kMissingValue;
  if (lowMissing && highMissing) {
    low = kDefaultLow;
    high = kDefaultHigh;
  } else if (lowMissing) {
    low = high;
  } else if (highMissing) {
    high = low;
  }
  if (std::isnan(low) || std::isnan(high)) {
    low = kDefaultLow;
    high = kDefaultHigh;
  }
  low = std::clamp(low, -kLargestLimit, kLargestLimit);
  high = std::clamp(high, -kLargestLimit, kLargestLimit);
  if (high < low) std::swap(low, high);

  // A zero-width range is widened by a fraction of its ends' magnitudes, or around 0.
  if (high == low || std::fabs(high - low) <= kTinySpan) {
    if (low != 0.0) {
      low = low + std::fabs(low) * kWidenLow;
      high = high + std::fabs(high) * kWidenHigh;
    } else {
      low = -kZeroRangeHalfWidth;
      high = kZeroRangeHalfWidth;
    }
  }

  // H: the power of ten at or below the span.
  const double H = PowerOfTen(ro::Floor(SafeLog10(high - low)));

  // Candidate limits in units of H, rounded outwards: the high end to tenths, the low end to
  // tenths near 0 and to whole units farther out. A low end small beside the high end drops to
  // 0, so that the axis starts at 0.
  const double M = ro::Ceil(high / H * kFineUnitsPerUnit) * kFineUnit;
  const double K = low / H;
  double m =
      std::fabs(K) < kFineLowEndLimit ? ro::Floor(K * kFineUnitsPerUnit) * kFineUnit : ro::Floor(K);
  if (m == 0.0) m = kZeroLowEnd;
  if (M / m > kDropToZeroRatio) m = 0.0;

  // The interval count and the step. A fractional count is rounded up to whole intervals of
  // that step, so that the ticks reach beyond M.
  const double S = M - m;
  const double chosen = ChooseCount(IntervalCandidates(S));
  const int n = static_cast<int>(ro::Ceil(chosen));
  const double step = S / chosen;

  std::vector<double> t(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) t[i] = m + i * step;

  // Ticks in tenths of H are brought to whole numbers: all are multiplied by ten when the low
  // end tick (the high one when the low one is not above 0) has a fractional part.
  double reference = t[0] > 0.0 ? t[0] : t[n];
  if (!ro::IsWhole(reference)) {
    double factor = PowerOfTen(std::ceil(reference - std::floor(reference)));
    for (double& tick : t) tick *= factor;
  }

  // The ticks are rounded to whole numbers, or to tenths when two neighbours would coincide.
  std::vector<double> r(t.size());
  bool coincide = false;
  for (int i = 0; i <= n; ++i) {
    r[i] = std::floor(t[i] + kRoundingOffset);
    if (i > 0 && r[i - 1] == r[i]) coincide = true;
  }
  if (coincide) {
    for (int i = 0; i <= n; ++i) {
      r[i] = std::ceil(t[i] * kFineUnitsPerUnit) * kFineUnit;
      // Relative round-off too: far from zero kFineCeilingSlack is below the spacing of doubles.
      double lower = ro::Ceil(t[i] * kFineUnitsPerUnit - kFineCeilingSlack) * kFineUnit;
      if (lower < r[i]) r[i] = lower;
    }
  }

  // The factor d from rounded ticks back to data units, from the end ticks compared with the
  // data's ends: the high end when both it and its tick are positive (with the low end's factor
  // when that is larger, for a range across 0), otherwise the low end.
  double d;
  if (high > 0.0 && r[n] > 0.0) {
    d = std::fabs(r[n] - high) < kEndMatchTolerance ? kNoFactor : FactorToEnd(r[n], high);
    if (r[0] < 0.0) {
      if (std::fabs(r[0] - low) < kEndMatchTolerance) {
        d = std::fabs(d) > kNoFactor ? std::fabs(d) : kNoFactor;
      } else {
        double e = std::fabs(FactorToEnd(r[0], low));
        d = std::max(std::fabs(d), e);
      }
    }
  } else {
    d = std::fabs(r[0] - low) < kEndMatchTolerance || low == 0.0
            ? kNoFactor
            : std::fabs(FactorToEnd(r[0], low));
  }

  // The ticks keep the factor; only a factor that the labels cannot absorb is a divisor.
  NiceRangeResult result;
  result.intervals = n;
  result.minimum = r[0] * d;
  result.maximum = r[n] * d;
  result.divisor = IsQuietDivisor(d) ? kNoFactor : d;
  return result;
}
