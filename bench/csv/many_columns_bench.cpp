// A header of many columns: each new name is checked against the others through the
// worksheet's index, so that the import of one row grows with the column count, not with its
// square. The argument is the number of columns; compare the times per column across them.
#include <benchmark/benchmark.h>

#include <string>

#include "host/csv_import.h"
#include "host/worksheet.h"

namespace {

void ManyColumns(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text;
  for (int j = 0; j < count; ++j) text += (j > 0 ? ",C" : "C") + std::to_string(j);
  text += "\n";
  for (int j = 0; j < count; ++j) text += j > 0 ? ",1" : "1";
  text += "\n";
  for (auto _ : state) {
    host::Worksheet sheet;
    const host::CsvImportResult result = host::ImportCsvText(text, sheet);
    if (!result.ok) state.SkipWithError(result.message.c_str());
    benchmark::DoNotOptimize(sheet.Find("C" + std::to_string(count - 1)));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(ManyColumns)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
