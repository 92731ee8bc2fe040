// The slowest searches the sample size dialogs admit that still end in a size: half-widths
// whose size lies near the t functions' switch to the normal form (10^6 cases) and near the
// 32-bit limit, and the standard deviation's at the limit. Each is one call of SizeSample.
#include <benchmark/benchmark.h>

#include <cmath>

#include "modules/samplesize/sample_size.h"

namespace {

void SlowSearch(benchmark::State& state, int kind, double precision) {
  SampleSizeInputs inputs;
  inputs.parameterKind = kind;
  inputs.sizingGoal = kind == kKindMean ? kGoalAbsolutePrecision : kGoalRelativePrecision;
  inputs.confidencePercent = 99.9999;
  inputs.absolutePrecision = precision;
  inputs.relativePrecisionPercent = precision;
  for (auto _ : state) {
    const SampleSizeResult result = SizeSample(inputs);
    benchmark::DoNotOptimize(result.sampleSize);
    if (result.status != 0) state.SkipWithError("the search found no size");
  }
}

BENCHMARK_CAPTURE(SlowSearch, mean_near_1e6, kKindMean, 4.8916 / 1000.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SlowSearch, mean_near_2e9, kKindMean, 4.8916 / 46000.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SlowSearch, sd_near_2e9, kKindStandardDeviation,
                  4.8916 * 100.0 / std::sqrt(2.0 * 2.0e9))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
