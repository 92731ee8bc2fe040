/*
 * Refuses the nested module's entries one allocation at a time and checks what each refusal
 * leaves. Steps() lists the entries as pairs of callbacks. For each k, WalkNestedEntries builds a
 * fresh fixture, runs prepare with memory granted, arms the injection for act alone and judges the
 * record's status by the step's Leaves value. It then renders the outputs again, recomputes,
 * releases charts and record, and compares the live blocks with the count taken before prepare.
 */
#include "support/allocation_walk.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/resource_strings.h"
#include "host/chart_store.h"
#include "host/module_entries.h"
#include "modules/nested/exports.h"
#include "modules/nested/nested_module.h"
#include "platform/application.h"
#include "platform/memory_blocks.h"
#include "plugin/entries.h"
#include "plugin/output_types.h"
#include "plugin/status_codes.h"
#include "resources/string_ids.h"
#include "support/block_checks.h"
#include "support/nested_fixture.h"

namespace testing_support {
namespace {

constexpr int kSlot = 0;
const int kOutputs[] = {kOutputReport,           kOutputSecondText,     kOutputMeansChart,
                        kOutputResidualsByLevel, kOutputResidualsByFit, kOutputResidualsByCase};

// Two factors with a residual source, and a response with a case left out.
void Design(NestedFixture& f) {
  // Three cells hold two cases each (A = 1 with u, 2 with w, 3 with u), which gives the residual
  // source its degrees of freedom: 9 cases less 6 cells are 3, as are 8 less 5 without the last
  // case.
  f.AddNumeric("Y", {3, 4, 5, 9, 8, 10, 1, 2, -32768});
  f.AddNumeric("A", {1, 1, 1, 2, 2, 2, 3, 3, 3});
  f.AddText("B", {"u", "u", "v", "u", "w", "w", "u", "u", "v"});
}

// Relies on the chart types being consecutive. Chart blocks are released separately from the
// record, so this must run before live blocks are compared.
void ReleaseCharts(NestedFixture& f) {
  for (int type = kOutputFirstChart; type <= kOutputResidualsByCase; ++type) {
    host::ReleaseChartSpecBlocks(f.host.chartSpec(kSlot, type));
  }
}

// Calls the entry directly so that the walk sees its return value; the text outputs get a null
// chart spec.
int RenderOutput(NestedFixture& f, int type) {
  void* chartSpec = type >= kOutputFirstChart ? f.host.chartSpec(kSlot, type) : nullptr;
  return NestedEntries().render(f.host.outputWindow(kSlot), kSlot, type, chartSpec, 0);
}

// What a failure in a step leaves: status 2 after a computation; the results as they were
// after an output; either after Recompute, which computes and then renders the report.
enum class Leaves { kOutOfMemory, kResults, kEither };

// One entry under test: what runs before it with every allocation granted, and the calls under
// the injection.
struct Step {
  std::string name;
  std::function<void(NestedFixture&)> prepare;
  std::function<void(NestedFixture&)> act;
  Leaves leaves;
};

void Configure(NestedFixture& f, int existing) {
  const host::ModuleEntries& entries = NestedEntries();
  f.host.SetRecordModule(kSlot, entries);
  ASSERT_EQ(entries.configure(kSlot, f.host.hostMain(), f.host.hostData(), f.host.hostFrame(),
                              existing, 0),
            1);
}

void Attach(NestedFixture& f, int existing) {
  char buffer[kNameBufferSize] = {};  // not allocated: the test's own calls make no allocation
  NestedEntries().attach(kSlot, f.host.record(kSlot), f.host.instanceHost(kSlot), buffer, existing,
                         0);
}

int SetUp(NestedFixture& f) {
  return NestedEntries().setUp(kSlot, f.host.record(kSlot), f.host.instanceHost(kSlot),
                               f.host.hostMain(), f.host.hostData(), f.host.hostFrame(), 0);
}

std::vector<Step> Steps() {
  auto created = [](NestedFixture& f) {
    ASSERT_EQ(f.Create(kSlot, "Y", "A\nB", "note").setUpResult, 1);
  };
  std::vector<Step> steps = {
      {"Attach and SetUp",
       [](NestedFixture& f) {
         f.AnswerSetUp("Y", "A\nB", "note");
         Configure(f, 0);
       },
       [](NestedFixture& f) {
         Attach(f, 0);
         SetUp(f);
       },
       Leaves::kOutOfMemory},
      {"SetUp",
       [](NestedFixture& f) {
         // Attach is done beforehand here, so that k = 1 meets the first allocation of SetUp
         // itself.
         f.AnswerSetUp("Y", "A\nB", "note");
         Configure(f, 0);
         Attach(f, 0);
       },
       [](NestedFixture& f) { SetUp(f); }, Leaves::kOutOfMemory},
      {"ComputeInstance", created,
       [](NestedFixture&) { NestedEntries().computeInstance(kSlot, 0, 0); }, Leaves::kOutOfMemory},
      {"reconfigure",
       [created](NestedFixture& f) {
         // created is captured by copy, since this callback runs after Steps() has returned.
         created(f);
         f.AnswerSetUp("Y", "B\nA", "");
         Configure(f, 1);
       },
       [](NestedFixture& f) {
         Attach(f, 1);
         NestedEntries().computeInstance(kSlot, 0, 0);
       },
       Leaves::kOutOfMemory},
      {"Recompute", created,
       [](NestedFixture& f) { NestedRecompute(f.host.outputWindow(kSlot), kSlot, 0, 0, 0, 0); },
       Leaves::kEither},
  };
  for (int type : kOutputs) {
    steps.push_back({"output " + std::to_string(type), created,
                     [type](NestedFixture& f) { RenderOutput(f, type); }, Leaves::kResults});
  }
  return steps;
}

}  // namespace

FailureInjection BlockFailures() {
  return {"block allocation", platform::FailAllocationAt, platform::AllocationsSinceInjection};
}

// A step ends at the first k that act does not reach. If act makes 3 allocations, k = 1, 2 and 3
// each count as a failure; k = 4 finds allocationsSince() = 3, expects status 0 and breaks.
int WalkNestedEntries(const FailureInjection& injection) {
  int failures = 0;
  for (const Step& step : Steps()) {
    int stepFailures = 0;
    for (int k = 1;; ++k) {
      const std::string where = step.name + ", " + injection.name + " " + std::to_string(k);
      SCOPED_TRACE(where);
      NestedFixture f;
      Design(f);
      // Counted after the worksheet is filled but before prepare, so that the instance's own
      // blocks must all be gone at the end.
      const int worksheetBlocks = LiveBlocks();
      step.prepare(f);
      // The host makes its per-slot objects on first use: before the injection, so that the
      // test's own calls allocate nothing under it.
      f.host.record(kSlot);
      f.host.instanceHost(kSlot);
      f.host.outputWindow(kSlot);
      for (int type : kOutputs) {
        if (type >= kOutputFirstChart) f.host.chartSpec(kSlot, type);
      }
      const int cursorDepth = platform::WaitCursorDepth();
      injection.failAt(k);
      step.act(f);
      // Read before failAt(0), which may clear the count, as FailNewAt does. The comparison is >=
      // because act can go on allocating after the refusal: with k = 2 the count may end at 5.
      const bool failed = injection.allocationsSince() >= k;
      injection.failAt(0);

      EXPECT_TRUE(NoBlockLocked());
      EXPECT_EQ(platform::WaitCursorDepth(), cursorDepth) << "the wait cursor is back";
      const int status = f.record(kSlot).statusCode();
      if (!failed) {
        EXPECT_EQ(status, 0) << "with every allocation granted";
        ReleaseCharts(f);
        break;
      }
      ++stepFailures;
      // For kEither the status decides: zero means that the results must stand, anything else must
      // be kStatusNoMemory.
      if (step.leaves == Leaves::kOutOfMemory || (step.leaves == Leaves::kEither && status != 0)) {
        EXPECT_EQ(status, kStatusNoMemory);
        EXPECT_NE(
            f.Render(kSlot, kOutputReport).find(LoadResString(string_ids::kComputationOutOfMemory)),
            std::string::npos);
      } else {
        EXPECT_EQ(status, 0) << "a failed output leaves the results valid";
      }
      // Every entry is safe to call afterwards, and Attach and a computation with memory enough
      // mend all.
      for (int type : kOutputs) RenderOutput(f, type);
      EXPECT_TRUE(NoBlockLocked());
      Attach(f, 1);
      EXPECT_EQ(NestedEntries().computeInstance(kSlot, 0, 0), 1);
      EXPECT_EQ(f.record(kSlot).statusCode(), 0);
      // Only after the recomputation must each output return 1; the earlier loop ignores the
      // return values.
      for (int type : kOutputs) EXPECT_EQ(RenderOutput(f, type), 1) << "output " << type;
      EXPECT_EQ(platform::WaitCursorDepth(), cursorDepth);
      ReleaseCharts(f);
      f.host.ReleaseRecord(kSlot);
      EXPECT_EQ(LiveBlocks(), worksheetBlocks) << "the record's release frees every block";
      // One failed expectation ends the whole walk, so that it is not reported again for every
      // later k.
      if (::testing::Test::HasFailure()) return failures + stepFailures;
    }
    failures += stepFailures;
  }
  return failures;
}

}  // namespace testing_support
