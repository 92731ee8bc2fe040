#include "modules/samplesize/exact_power.h"

#include <cmath>

#include "modules/samplesize/count_test_sequence.h"
#include "modules/samplesize/parameter_values.h"
#include "modules/samplesize/power_curve.h"
#include "modules/samplesize/size_search.h"

namespace {

double Goal(const SampleSizeInputs& o) {
  return 0.01 * o.powerPercent;
}

bool IsCount(const SampleSizeInputs& o) {
  return o.parameterKind == kKindProportion || o.parameterKind == kKindPoissonMean;
}

// The sizes of one saw-tooth: those over which the critical count moves by one.
double SawToothPeriod(const SampleSizeInputs& o) {
  if (o.parameterKind == kKindProportion) {
    const double rarer = o.proportion < 0.5 ? o.proportion : 1.0 - o.proportion;
    return std::ceil(1.0 / rarer);
  }
  return o.poissonMean < 1.0 ? std::ceil(1.0 / o.poissonMean) : 1.0;
}

// The sizes of passing power that close the search after the last size below the goal at n.
long long ClosingRun(const SampleSizeInputs& o, long long n) {
  double run = kSawToothPeriods * SawToothPeriod(o);
  const double band = 2.0 * std::sqrt(static_cast<double>(n));
  if (band > run) run = band;
  if (run < kSawToothLeastRun) run = kSawToothLeastRun;
  return static_cast<long long>(run);
}

// The counts' exact size. Any pair of neighbouring sizes where the power steps from below the
// goal to it is found from the published size as for a monotone goal; from the lower of the two
// the sizes are walked upward with the test carried from each size to the next, until the power
// has stayed at or above the goal for the closing run. The size after the last one below the
// goal is the answer.
ExactSize CountExactSize(const SampleSizeInputs& o, std::int32_t published) {
  ExactSize result;
  result.sawTooth = true;
  const double goal = Goal(o);
  auto meets = [&](std::int32_t n) { return ExactPowerAt(o, n) >= goal; };
  const std::int32_t crossing = FirstSizeMeeting(published, 1, meets);
  if (crossing == kMissingInt) return result;
  const double level = 1.0 + (-0.01) * o.confidencePercent;
  const double tail = o.sidedness == kTwoSided ? 0.5 * level : level;
  const std::int32_t first = crossing > 1 ? crossing - 1 : 1;
  CountTestSequence test(o.parameterKind, o.sidedness, tail, StatedValue(o), AlternativeValue(o),
                         first);
  long long lastBelow = 0;  // 0: none seen
  for (;;) {
    const long long n = test.n();
    if (test.power() < goal) lastBelow = n;
    const long long from = lastBelow > 0 ? lastBelow : first - 1;
    if (n - from >= ClosingRun(o, n)) break;
    if (n >= static_cast<long long>(kLargestSampleSize)) return result;
    test.Advance();
  }
  result.size = static_cast<std::int32_t>(lastBelow > 0 ? lastBelow + 1 : first);
  return result;
}

}  // namespace

double ExactPowerAt(const SampleSizeInputs& o, std::int32_t n) {
  const PowerDesign design = PowerDesignOf(o, n);
  if (design.alternative == kMissingValue || !HasPowerCurve(design)) return kMissingValue;
  return PowerAt(design, PowerCriticalValues(design), design.alternative);
}

ExactSize ExactSizeForPower(const SampleSizeInputs& o, std::int32_t published) {
  if (!AsksForPower(o) || !AlternativeAdmissible(o)) return ExactSize();
  const std::int32_t least = SmallestSize(o.parameterKind);
  const std::int32_t start = published < least ? least : published;
  if (IsCount(o)) return CountExactSize(o, start);
  ExactSize result;
  const double goal = Goal(o);
  result.size =
      FirstSizeMeeting(start, least, [&](std::int32_t n) { return ExactPowerAt(o, n) >= goal; });
  return result;
}
