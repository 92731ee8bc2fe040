// The time of one design's results (the published size, the exact power and size, the exact
// interval and the power curve's range), of the curve's points, and of the published size alone,
// for designs of every kind chosen for their cost: sizes up to millions, the saw-tooth walks of
// small rates, Poisson means carried by convolution and summed afresh, the standard deviation's
// long searches. The budget is 10 ms a design.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "modules/samplesize/sample_size_results.h"

namespace {

struct Design {
  const char* name;
  int kind;
  int goal;
  int sides;
  double stated;
  double sd;
  double confidence;
  double value;  // precision, relative precision or difference
  double power;
};

const Design kDesigns[] = {
    {"mean_power_n30", kKindMean, kGoalPower, kTwoSided, 0, 10, 95, 5, 80},
    {"mean_power_n1e6", kKindMean, kGoalPower, kUpperSided, 0, 1, 99, 0.005, 95},
    {"mean_power_n1e9", kKindMean, kGoalPower, kTwoSided, 0, 1, 95, 1e-4, 90},
    {"mean_precision_n1e8", kKindMean, kGoalAbsolutePrecision, kTwoSided, 0, 1, 99.9999, 5e-4, 0},
    {"sd_power_n1e5", kKindStandardDeviation, kGoalPower, kLowerSided, 1, 0, 95, 0.01, 90},
    {"sd_power_n1e9", kKindStandardDeviation, kGoalPower, kUpperSided, 1, 0, 95, 1e-4, 90},
    {"sd_relative_n1e7", kKindStandardDeviation, kGoalRelativePrecision, kTwoSided, 1, 0, 99, 0.1,
     0},
    {"proportion_power_half", kKindProportion, kGoalPower, kTwoSided, 0.5, 0, 95, 0.05, 80},
    {"proportion_power_n1e6", kKindProportion, kGoalPower, kTwoSided, 0.5, 0, 95, 0.0015, 90},
    {"proportion_power_n5e7", kKindProportion, kGoalPower, kUpperSided, 0.5, 0, 95, 0.0002, 80},
    {"proportion_power_n2e9", kKindProportion, kGoalPower, kUpperSided, 0.5, 0, 95, 3e-5, 80},
    {"proportion_power_rare", kKindProportion, kGoalPower, kUpperSided, 0.001, 0, 95, 0.001, 90},
    {"proportion_precision_n1e5", kKindProportion, kGoalAbsolutePrecision, kTwoSided, 0.3, 0, 95,
     0.00292, 0},
    {"proportion_precision_n1e6", kKindProportion, kGoalAbsolutePrecision, kTwoSided, 0.3, 0, 95,
     0.0009, 0},
    {"poisson_power_rare", kKindPoissonMean, kGoalPower, kUpperSided, 0.001, 0, 95, 0.001, 90},
    {"poisson_power_n1e8", kKindPoissonMean, kGoalPower, kTwoSided, 1, 0, 95, 0.0003, 80},
    {"poisson_power_n2e9", kKindPoissonMean, kGoalPower, kUpperSided, 1, 0, 95, 6e-5, 80},
    {"poisson_power_lambda60_n1e6", kKindPoissonMean, kGoalPower, kTwoSided, 60, 0, 95, 0.03, 90},
    {"poisson_power_lambda50", kKindPoissonMean, kGoalPower, kTwoSided, 50, 0, 95, 0.5, 90},
    {"poisson_power_lambda1000", kKindPoissonMean, kGoalPower, kLowerSided, 1000, 0, 95, 20, 90},
    {"poisson_precision_n1e7", kKindPoissonMean, kGoalRelativePrecision, kTwoSided, 1, 0, 95, 0.1,
     0},
};

SampleSizeInputs InputsOf(const Design& d) {
  SampleSizeInputs o;
  o.parameterKind = d.kind;
  o.sizingGoal = d.goal;
  o.sidedness = d.sides;
  o.mean = o.proportion = o.poissonMean = d.stated;
  o.standardDeviation = d.kind == kKindMean ? d.sd : d.stated;
  o.confidencePercent = d.confidence;
  o.absolutePrecision = o.relativePrecisionPercent = o.difference = d.value;
  o.powerPercent = d.power;
  return o;
}

void BM_Results(benchmark::State& state) {
  const Design& d = kDesigns[state.range(0)];
  state.SetLabel(d.name);
  const SampleSizeInputs o = InputsOf(d);
  SampleSizeResults r;
  for (auto _ : state) {
    r = AnalyseSampleSize(o);
    benchmark::DoNotOptimize(r);
  }
  if (r.status != 0) state.SkipWithError("refused");
  state.counters["n"] = r.sampleSize;
  state.counters["exact"] = r.exactSize.size;
}

// The power chart's points, which only the chart and the JSON compute.
void BM_CurvePoints(benchmark::State& state) {
  const Design& d = kDesigns[state.range(0)];
  state.SetLabel(d.name);
  const SampleSizeResults r = AnalyseSampleSize(InputsOf(d));
  for (auto _ : state) benchmark::DoNotOptimize(PowerCurvePoints(r.curve));
}

void BM_PublishedSize(benchmark::State& state) {
  const Design& d = kDesigns[state.range(0)];
  state.SetLabel(d.name);
  const SampleSizeInputs o = InputsOf(d);
  for (auto _ : state) benchmark::DoNotOptimize(SizeSample(o));
}

constexpr int kDesignCount = static_cast<int>(sizeof kDesigns / sizeof kDesigns[0]);

BENCHMARK(BM_Results)->DenseRange(0, kDesignCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurvePoints)->DenseRange(0, kDesignCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PublishedSize)->DenseRange(0, kDesignCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
