// ComputeNested on an unbalanced three-factor nested design: 20 levels of A, 10 of B within
// each A, 5 of C within each B, cases assigned at random; numeric factors and text factors.
// Reports the time per computation and the peak of the blocks it holds beyond the input
// columns, in bytes per case. The REML estimates of the components are timed on the same design,
// from the cases (the analysis, then REML from its levels) and alone (from the levels).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/blocks.h"
#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "modules/nested/level_hierarchy.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/nested_reml.h"
#include "modules/nested/nested_setup_dialog.h"
#include "modules/nested/record.h"
#include "platform/dialog.h"
#include "platform/memory_blocks.h"
#include "platform/modal_driver.h"

namespace {

void Fill(host::ReferenceHost& host, int n, bool textFactors) {
  std::mt19937_64 random(12345);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<double> y(static_cast<std::size_t>(n));
  std::vector<double> a(y.size()), b(y.size()), c(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) {
    a[i] = static_cast<double>(random() % 20);
    b[i] = static_cast<double>(random() % 10);
    c[i] = static_cast<double>(random() % 5);
    y[i] = 100.0 + a[i] + 0.5 * b[i] + 0.25 * c[i] + noise(random);
  }
  host.worksheet().AddNumericColumn("Y", y);
  if (!textFactors) {
    host.worksheet().AddNumericColumn("A", a);
    host.worksheet().AddNumericColumn("B", b);
    host.worksheet().AddNumericColumn("C", c);
    return;
  }
  auto texts = [](const std::vector<double>& codes, char prefix) {
    std::vector<std::string> out(codes.size());
    char buffer[16];
    for (std::size_t i = 0; i < codes.size(); ++i) {
      std::snprintf(buffer, sizeof buffer, "%c%02d", prefix, static_cast<int>(codes[i]));
      out[i] = buffer;
    }
    return out;
  };
  host.worksheet().AddTextColumn("A", texts(a, 'A'));
  host.worksheet().AddTextColumn("B", texts(b, 'B'));
  host.worksheet().AddTextColumn("C", texts(c, 'C'));
}

// Answers the set-up dialog of the instance.
class SetUpAnswer : public platform::ModalDriver {
 public:
  int RunModal(platform::Dialog& dialog) override {
    dialog.Open();
    dialog.SetItemText(NestedSetUpDialog::kResponseEdit, "Y");
    dialog.SetItemText(NestedSetUpDialog::kFactorListEdit, "A\nB\nC\n");
    dialog.PressButton(platform::kIdOk);
    return dialog.endResult();
  }
  int ShowMessageBox(const std::string&, platform::MessageKind) override { return platform::kIdOk; }
};

void ComputeNestedBenchmark(benchmark::State& state, bool textFactors) {
  const int n = static_cast<int>(state.range(0));
  host::ReferenceHost host;
  Fill(host, n, textFactors);
  std::uint64_t columnBytes = 0;
  for (int j = 0; j < host.worksheet().columnCount(); ++j) {
    columnBytes += platform::BlockSize(host.worksheet().column(j).data);
  }
  SetUpAnswer answer;
  platform::ScopedModalDriver install(&answer);
  host::CreateInstance(host, host::Module("nested"), 0);
  NestedRecordView record(host.record(0));
  if (record.statusCode() != 0) {
    state.SkipWithError("the instance did not compute");
    return;
  }
  std::uint64_t peak = 0;
  for (auto _ : state) {
    // A computation frees the previous results first, so its peak is the input columns, the
    // record's name strings and the blocks of this computation.
    platform::ResetBlockPeak();
    ComputeNested(0);
    peak = platform::GetBlockStatistics().peakBytes;
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["peak_bytes_per_case_beyond_input"] = static_cast<double>(peak - columnBytes) / n;
}

void BM_ComputeNestedNumeric(benchmark::State& state) {
  ComputeNestedBenchmark(state, false);
}
void BM_ComputeNestedText(benchmark::State& state) {
  ComputeNestedBenchmark(state, true);
}

// The REML input read from an instance's results: the levels, their nesting and the residual.
struct RemlInput {
  int factors = 0;
  std::vector<int> totals;
  std::vector<std::int32_t> counts;
  std::vector<double> means;
  LevelHierarchy hierarchy;
  double residualSS = 0.0;
  double residualDf = 0.0;
};

bool ReadRemlInput(std::uint8_t* bytes, RemlInput& input) {
  NestedRecordView record(bytes);
  input.factors = record.factorsUsed();
  const int S = record.sourceCount();
  input.totals.clear();
  for (int v = 0; v < input.factors; ++v) {
    input.totals.push_back(static_cast<int>(record.levelTotals(v)));
  }
  LockedBlock<std::int32_t> counts(record.levelCounts());
  LockedBlock<double> means(record.levelMeans());
  LockedBlock<double> ms(record.meanSquares());
  LockedBlock<std::int32_t> df(record.sourceDf());
  if (!counts || !means || S <= input.factors) return false;
  input.counts.assign(counts.get(), counts.get() + counts.count());
  input.means.assign(means.get(), means.get() + means.count());
  input.residualDf = df[S - 1];
  input.residualSS = ms[S - 1] * input.residualDf;
  return BuildLevelHierarchy(input.counts.data(), input.totals, input.hierarchy);
}

NestedRemlResult Reml(const RemlInput& input) {
  return EstimateNestedReml(input.factors, input.totals.data(), input.hierarchy.parent.data(),
                            input.counts.data(), input.means.data(), input.residualSS,
                            input.residualDf);
}

// fromCases: each iteration runs the analysis of the cases, then REML; otherwise REML alone.
void NestedRemlBenchmark(benchmark::State& state, bool fromCases) {
  const int n = static_cast<int>(state.range(0));
  host::ReferenceHost host;
  Fill(host, n, false);
  SetUpAnswer answer;
  platform::ScopedModalDriver install(&answer);
  host::CreateInstance(host, host::Module("nested"), 0);
  RemlInput input;
  if (NestedRecordView(host.record(0)).statusCode() != 0 || !ReadRemlInput(host.record(0), input)) {
    state.SkipWithError("the instance did not compute");
    return;
  }
  NestedRemlResult result;
  for (auto _ : state) {
    if (fromCases) {
      ComputeNested(0);
      ReadRemlInput(host.record(0), input);
    }
    result = Reml(input);
    benchmark::DoNotOptimize(result.logLik);
  }
  if (result.gap != NestedRemlGap::kNone || !result.converged) {
    state.SkipWithError("REML did not converge");
    return;
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["iterations"] = result.iterations;
}

void BM_NestedRemlFromCases(benchmark::State& state) {
  NestedRemlBenchmark(state, true);
}
void BM_NestedRemlAlone(benchmark::State& state) {
  NestedRemlBenchmark(state, false);
}

BENCHMARK(BM_ComputeNestedNumeric)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_ComputeNestedText)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

BENCHMARK(BM_NestedRemlFromCases)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_NestedRemlAlone)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
