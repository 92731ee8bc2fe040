#include "chart/axis_scaling.h"

#include <cmath>

#include "chart/chart_constants.h"
#include "chart/chart_state.h"
#include "chart/round_off.h"
#include "chart/tick_labels.h"
#include "common/messages.h"
#include "common/missing_value.h"
#include "resources/string_ids.h"
#include "stats/safe_math.h"

namespace {

namespace layout = chart_spec_layout;
using namespace chart_constants;
namespace ro = chart_round_off;

constexpr int kMostIntervals = kMaxTickPositions - 1;

struct AxisScale {
  int intervals;
  double minimum;
  double maximum;
  double divisor;
};

// Whole decades covering [low, high] (given as logarithms); at most 40 intervals, several
// decades each when the range is wider.
AxisScale DecadeScale(double low, double high) {
  AxisScale scale;
  scale.minimum = ro::Floor(low);
  scale.maximum = ro::Ceil(high);
  scale.divisor = 1.0;
  scale.intervals = static_cast<int>(scale.maximum - scale.minimum + kRoundingOffset);
  if (scale.intervals < 1) {
    scale.intervals = 1;
    scale.maximum = scale.minimum + 1.0;
  }
  if (scale.intervals > kMostIntervals) {
    int decades = (scale.intervals + kMostIntervals - 1) / kMostIntervals;
    scale.intervals = (scale.intervals + decades - 1) / decades;
    scale.maximum = scale.minimum + static_cast<double>(scale.intervals) * decades;
  }
  return scale;
}

// Months and quarters: the axis starts at low and steps by whole units g.
void StepInWholeUnits(AxisScale& scale, double low, double high, double g) {
  const double R = scale.maximum + (low - scale.minimum);
  int n = scale.intervals;
  double s =
      (std::floor(((scale.maximum - scale.minimum) / n - kTimeStepBias) / g) + kTimeStepBias) * g;
  if (s < g) s = g;  // a span of less than one unit per interval still steps by one unit
  scale.minimum = low;
  scale.maximum = low + n * s;
  if (scale.maximum - g >= R) {
    // Lowered one step at a time while a whole unit beyond R, never below two intervals and
    // never below the data's high end.
    while (n > 2 && low + (n - 1) * s >= high) {
      --n;
      scale.maximum = low + n * s;
      if (scale.maximum - g < R) break;
    }
  }
  scale.intervals = n;
}

void StoreTicks(const ChartSpecView& description, int a, int n, double first, double step,
                double divisor) {
  description.tickCount(a) = n + 1;
  for (int i = 0; i <= n; ++i) {
    double tick = first + i * step;
    description.ticks(a, i) = divisor != 1.0 ? tick / divisor : tick;
  }
}

}  // namespace

void SetAxisRange(int axis, double low, double high, char unit) {
  ChartSpecView description = CurrentChart();
  if (!description.valid() || axis < 1 || axis > layout::kAxisCount) return;
  const int a = axis - 1;
  if (description.axisSet(a) == 1) return;
  if (low != kMissingValue && low <= 0.0) description.logScale(a) = 0;

  AxisScale scale;
  if (description.logScale(a) != 0) {
    if (low != kMissingValue && high != kMissingValue) {
      low = SafeLog10(low);
      high = SafeLog10(high);
    } else {
      low = 0.0;
      high = 1.0;
    }
    scale = DecadeScale(low, high);
  } else {
    NiceRangeResult nice = NiceRange(low, high);
    scale = {nice.intervals, nice.minimum, nice.maximum, nice.divisor};
  }
  description.axisSet(a) = 1;
  description.axisUnit(a) = unit;
  if (description.autoScale(a) == 0 || IsTimeUnit(unit)) scale.divisor = 1.0;

  if ((unit == 'M' || unit == 'Q') && low != kMissingValue) {
    StepInWholeUnits(scale, low, high, unit == 'M' ? kMonthStep : kQuarterStep);
  }

  const int n = scale.intervals;
  description.axisMin(a) = scale.minimum;
  description.axisLength(a) = scale.maximum - scale.minimum;
  description.requestedRange(a, 0) = low;
  description.requestedRange(a, 1) = high;
  description.axisDivisor(a) = scale.divisor;
  StoreTicks(description, a, n, scale.minimum, (scale.maximum - scale.minimum) / n, scale.divisor);
  // The last tick is the maximum itself, not a sum of steps.
  description.ticks(a, n) = scale.divisor != 1.0 ? scale.maximum / scale.divisor : scale.maximum;
}

int SetAxisSteps(int axis, double low, double high, double step, int rescale, int log) {
  ChartSpecView description = CurrentChart();
  if (axis < 0 || axis > layout::kAxisCount || (axis > 0 && !description.valid())) return 0;
  const int a = axis - 1;
  if (axis > 0 && IsTimeUnit(description.axisUnit(a))) rescale = 0;

  int n;
  if (log != 0) {
    if (!(low > 0.0)) {
      ShowMessage(string_ids::kLogAxisNeedsPositiveLow);
      return 0;
    }
    low = ro::Floor(SafeLog10(low));
    high = high > 0.0 ? ro::Ceil(SafeLog10(high)) : low;
    n = static_cast<int>(high - low + kRoundingOffset);
    if (n < 1) {
      n = 1;
      high = low + 1.0;
    }
    step = (high - low) / n;
    rescale = 0;
  }
  if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(low) || !(high >= low)) {
    ShowMessage(string_ids::kAxisStepsNotValid);
    return 0;
  }
  const double q = (high - low) / step;
  if (q >= kMaxTickPositions) {
    ShowMessage(string_ids::kTooManyAxisIntervals);
    return 0;
  }
  n = static_cast<int>(ro::Ceil(q));
  if (n >= kMaxTickPositions) {
    ShowMessage(string_ids::kTooManyAxisIntervals);
    return 0;
  }
  if (axis == 0) return 1;

  description.logScale(a) = log != 0 ? 1 : 0;
  const double divisor = rescale != 0 ? NiceRange(low, high).divisor : 1.0;
  description.axisDivisor(a) = divisor;
  StoreTicks(description, a, n, low, step, divisor);
  if (description.axisSet(a) == 0 && n > 0) {
    description.axisMin(a) = low;
    description.axisLength(a) = n * step;
  }
  return 1;
}

void DeriveTickCounts() {
  ChartSpecView description = CurrentChart();
  if (!description.valid()) return;
  for (int a = 0; a < 2; ++a) {
    const int intervals = static_cast<int>(description.tickCount(a) - 1.0);
    description.intervalCount(a) = intervals;
    int minor;
    if (description.logScale(a) != 0 && description.Int(layout::kMinorTicksOn + 4u * a) != 0) {
      minor = kMinorTicksPerDecade * intervals;
      int style = description.frameStyle();
      if (description.layoutMode() != 0 || style == 1 || style == 3 ||
          description.Int(layout::kAxisLineSwitch + 4u * a) != 0) {
        --minor;
      }
    } else {
      minor = static_cast<int>(description.tickCount(a) - kMinorTickOffset);
    }
    description.minorTickCount(a) = minor > 0 ? minor : 0;
  }
}
