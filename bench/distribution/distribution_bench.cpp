// The distribution module's outputs 1 to 4 for five rows and a table of 100000 points, per
// family: the gamma family (distribution function by quadrature), the normal family and the
// Poisson family (distribution function carried along the whole numbers).
#include <benchmark/benchmark.h>

#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "modules/distribution/distribution_module.h"
#include "modules/distribution/family_choice_dialog.h"
#include "platform/answering_driver.h"

namespace {

void BM_OutputsOneToFour(benchmark::State& state) {
  const int choice = static_cast<int>(state.range(0));
  host::ReferenceHost host;
  platform::AnsweringDriver driver(platform::kIdCancel);
  platform::ScopedModalDriver install(&driver);
  for (int i = 0; i < kFamilyChoiceCount; ++i) {
    driver.SetCheck(FamilyChoiceDialog::kTemplateId, FamilyChoiceDialog::kFirstFamilyButton + i,
                    i == choice ? 1 : 0);
  }
  driver.SetButton(FamilyChoiceDialog::kTemplateId, platform::kIdOk);
  const host::ModuleEntries& module = host::Module("distribution");
  host::CreateInstance(host, module, 0);
  DistributionRecordView record(host.record(0));
  for (int r = 0; r < 5; ++r) {
    record.firstParameter(r) = choice == 5 ? 20.0 * (r + 1) : 0.5 + r;
    if (choice != 5) record.secondParameter(r) = 1.0 + r;
  }
  record.optionCount4() = 100000;
  module.computeInstance(0, 0, 0);
  if (record.statusCode() != 0) state.SkipWithError("the rows were refused");
  for (auto _ : state) {
    for (int type = 1; type <= 4; ++type) host::RenderInstanceOutput(host, module, 0, type);
  }
}

}  // namespace

BENCHMARK(BM_OutputsOneToFour)->Arg(12)->Arg(16)->Arg(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
