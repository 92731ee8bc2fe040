#include "modules/samplesize/exact_power.h"

#include <cmath>

#include "modules/samplesize/count_test_sequence.h"
#include "modules/samplesize/parameter_values.h"
#include "modules/samplesize/power_curve.h"
#include "modules/samplesize/size_search.h"
#include "stats/normal.h"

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

// The width of the band of sizes in which the saw-tooth's low points cross the goal.
double CrossingBand(const SampleSizeInputs& o, long long n) {
  double deviates = NormalQuantile(1.0 - WorkingLevel(o)) + NormalQuantile(Goal(o));
  if (deviates < 1.0) deviates = 1.0;
  return 2.0 * std::sqrt(static_cast<double>(n)) / (ObservationSd(o) * deviates);
}

// The sizes of passing power that close the search after the last size below the goal at n.
long long ClosingRun(const SampleSizeInputs& o, long long n) {
  double run = kSawToothPeriods * SawToothPeriod(o);
  if (kSawToothBands * CrossingBand(o, n) > run) run = kSawToothBands * CrossingBand(o, n);
  if (run < kSawToothLeastRun) run = kSawToothLeastRun;
  return static_cast<long long>(run);
}

// The counts' exact size. A size below the goal and one that meets it are bracketed from the
// published size as for a monotone goal, to about the width of the crossing band (each probe is
// a sum over the count's distribution; a step of the walk below is a few operations). From the
// lower of the two the sizes are walked upward with the test carried from each size to the
// next, until the power has stayed at or above the goal for the closing run; the size after the
// last one below the goal is the answer.
ExactSize CountExactSize(const SampleSizeInputs& o, std::int32_t published) {
  ExactSize result;
  result.sawTooth = true;
  const double goal = Goal(o);
  auto meets = [&](std::int32_t n) { return ExactPowerAt(o, n) >= goal; };
  // The published size is off by about the crossing band (the normal approximation's
  // continuity): steps of that order save most of the probes.
  const auto band = static_cast<long long>(CrossingBand(o, published));
  const long long step = band > 1 ? band : 1;
  const SizeBracket bracket = BracketSizeMeeting(published, 1, meets, step, step);
  if (bracket.meeting == kMissingInt) return result;
  const double level = 1.0 + (-0.01) * o.confidencePercent;
  const double tail = o.sidedness == kTwoSided ? 0.5 * level : level;
  const auto first = static_cast<std::int32_t>(bracket.failing >= 1 ? bracket.failing : 1);
  CountTestSequence test(o.parameterKind, o.sidedness, tail, StatedValue(o), AlternativeValue(o),
                         first);
  long long lastBelow = 0;  // 0: none seen
  for (;;) {
    const long long n = test.n();
    if (test.power() < goal) lastBelow = n;
    const long long from = lastBelow > 0 ? lastBelow : first - 1;
    if (n >= bracket.meeting && n - from >= ClosingRun(o, n)) break;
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
  return PowerAt(design, TestCriticalValues(design), design.alternative);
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
