// The entry family of the nested module as a host drives it: slots, host objects, statuses,
// allocation failures, and the blocks left locked or allocated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/resource_strings.h"
#include "dialogs/level_dialog.h"
#include "host/module_entries.h"
#include "modules/nested/exports.h"
#include "modules/nested/nested_setup_dialog.h"
#include "modules/nested/results_store.h"
#include "modules/nested/string_ids.h"
#include "platform/application.h"
#include "platform/memory_blocks.h"
#include "platform/window.h"
#include "plugin/entries.h"
#include "plugin/host_objects.h"
#include "plugin/library_state.h"
#include "plugin/status_codes.h"
#include "resources/string_ids.h"
#include "support/allocation_walk.h"
#include "support/block_checks.h"
#include "support/nested_fixture.h"

namespace {

using testing_support::NestedFixture;
using testing_support::NoBlockLocked;

// The small design's columns Y, A and B; the column named `from` gets the name `to` instead, or
// is left out when `to` is empty.
void SmallDesign(NestedFixture& f, const std::string& from = "", const std::string& to = "") {
  auto named = [&](const std::string& name) { return name == from ? to : name; };
  if (!named("Y").empty()) f.AddNumeric(named("Y"), {3, 4, 5, 9, 8, 10, 1, 2});
  if (!named("A").empty()) f.AddNumeric(named("A"), {1, 1, 1, 2, 2, 2, 3, 3});
  if (!named("B").empty()) f.AddText(named("B"), {"u", "u", "v", "u", "w", "w", "u", "u"});
}

TEST(NestedEntries, NewInstanceFillsTheHostObjectsAndTheNameBuffer) {
  NestedFixture f;
  SmallDesign(f);
  HostMainView hostMain(f.host.hostMain());
  hostMain.nextSlot() = 5;
  hostMain.hostSetting1() = 11;
  hostMain.hostSetting2() = 12;
  host::NewInstanceResult result = f.Create(5, "Y", "A\nB", "first try");
  ASSERT_TRUE(result.configured);
  EXPECT_EQ(result.setUpResult, 1);
  EXPECT_EQ(result.nameBuffer[0], "Nested analysis of variance");
  EXPECT_EQ(result.nameBuffer[1], "Y");
  EXPECT_EQ(result.nameBuffer[2], "A\nB\n");
  EXPECT_EQ(result.nameBuffer[3], "first try");
  EXPECT_EQ(hostMain.nextSlot(), 6) << "Attach in the slot nextSlot names advances it";
  EXPECT_EQ(hostMain.slotKind(5), 0x80A3);
  EXPECT_EQ(hostMain.currentSlot(), 5);
  EXPECT_EQ(hostMain.caseCount(), 8);
  EXPECT_EQ(hostMain.computedCount(), 1);

  NestedRecordView record = f.record(5);
  EXPECT_EQ(record.typeCode(), 2570);
  EXPECT_EQ(record.slotNumber(), 5);
  EXPECT_EQ(record.hostSetting1(), 11);
  EXPECT_EQ(record.hostSetting2(), 12);
  EXPECT_EQ(record.newInstanceWord(), 1);
  EXPECT_EQ(record.caseCount(), 8);
  EXPECT_EQ(record.statusCode(), 0);
  EXPECT_EQ(record.resultTag(), 0);
  EXPECT_EQ(record.resultSubTag(), 3);
  EXPECT_EQ(record.computedOnce(), 1);
  for (int t = 0; t < 14; ++t) EXPECT_EQ(record.outputStale(t), 1);
  EXPECT_EQ(record.factorCount(), 2);
  EXPECT_GE(f.host.markModifiedCalls(), 1);
  EXPECT_TRUE(NoBlockLocked());

  // A second instance in another slot leaves nextSlot alone; computing again does not count.
  f.Create(9, "Y", "A");
  EXPECT_EQ(hostMain.nextSlot(), 6);
  EXPECT_EQ(hostMain.computedCount(), 2);
  testing_support::NestedEntries().computeInstance(5, 0, 0);
  EXPECT_EQ(hostMain.computedCount(), 2);
}

TEST(NestedEntries, ACancelledConfigureKeepsThePreviousTexts) {
  NestedFixture f;
  SmallDesign(f);
  f.Create(0, "Y", "A");
  // The next dialog is cancelled (no script): Configure answers 0.
  EXPECT_EQ(testing_support::NestedEntries().configure(1, f.host.hostMain(), f.host.hostData(),
                                                       f.host.hostFrame(), 0, 0),
            0);
  std::vector<char> buffer(kNameBufferSize);
  f.host.SetRecordModule(1, testing_support::NestedEntries());
  testing_support::NestedEntries().attach(1, f.host.record(1), f.host.instanceHost(1),
                                          buffer.data(), 0, 0);
  EXPECT_EQ(std::string(buffer.data() + std::string(buffer.data()).size() + 1), "Y");
}

TEST(NestedEntries, ReconfiguringAnExistingInstanceOffersItsTexts) {
  NestedFixture f;
  SmallDesign(f);
  f.Create(0, "Y", "A\nB", "note");
  f.driver.Then([](platform::Dialog& dialog) {
    EXPECT_EQ(dialog.GetItemText(NestedSetUpDialog::kResponseEdit), "Y");
    EXPECT_EQ(dialog.GetItemText(NestedSetUpDialog::kFactorListEdit), "A\nB\n");
    EXPECT_EQ(dialog.GetItemText(NestedSetUpDialog::kRemarkEdit), "note");
    dialog.SetItemText(NestedSetUpDialog::kFactorListEdit, "A");
    testing_support::PressOk(dialog);
  });
  ASSERT_TRUE(host::ReconfigureInstance(f.host, testing_support::NestedEntries(), 0));
  EXPECT_EQ(f.record(0).factorCount(), 1);
  EXPECT_EQ(f.Results(0).sourceCount, 2);
}

TEST(NestedEntries, StatusMessagesForInputThatCannotBeAnalysed) {
  struct Case {
    const char* what;
    const char* response;
    const char* factors;
    int status;
  };
  const Case cases[] = {
      {"unknown column", "Y", "A\nNope", string_ids::kVariableNameRejected},
      {"text response", "B", "A", string_ids::kTextResponse},
      {"fewer than two usable cases", "Y", "Sparse", string_ids::kTooFewCases},
  };
  for (const Case& c : cases) {
    NestedFixture f;
    SmallDesign(f);
    f.AddText("Sparse", {"", "", "", "s", "", "", "", ""});
    f.Create(0, c.response, c.factors);
    EXPECT_EQ(f.record(0).statusCode(), c.status) << c.what;
    std::string report = f.Render(0, 1);
    EXPECT_NE(report.find(LoadResString(c.status)), std::string::npos) << c.what << "\n" << report;
    EXPECT_EQ(f.Render(0, 2), LoadResString(string_ids::kNoResults)) << c.what;
    EXPECT_TRUE(NoBlockLocked()) << c.what;
  }
}

TEST(NestedEntries, AColumnGoneFromTheWorksheetAtComputeTimeIsNamedInTheReport) {
  struct Case {
    const char* what;
    const char* column;
    const char* newName;  // empty: the column is removed
  };
  const Case cases[] = {
      {"factor removed", "B", ""},
      {"factor renamed", "B", "Bx"},
      {"response removed", "Y", ""},
  };
  for (const Case& c : cases) {
    NestedFixture f;
    SmallDesign(f);
    const int blocksBesideTheWorksheet =
        testing_support::LiveBlocks() - f.host.worksheet().columnCount();
    f.Create(0, "Y", "A\nB");
    ASSERT_EQ(f.record(0).statusCode(), 0) << c.what;
    f.host.worksheet().Clear();
    SmallDesign(f, c.column, c.newName);

    EXPECT_EQ(testing_support::NestedEntries().computeInstance(0, 0, 0), 0) << c.what;
    EXPECT_EQ(f.record(0).statusCode(), string_ids::kLastErrorText) << c.what;
    const std::string message = FormatResString(string_ids::kColumnNotInWorksheet, c.column);
    const std::string report = f.Render(0, 1);
    EXPECT_NE(report.find("\n" + message + "\n"), std::string::npos) << c.what << "\n" << report;
    EXPECT_EQ(f.Render(0, 2), LoadResString(string_ids::kNoResults)) << c.what;
    EXPECT_TRUE(NoBlockLocked()) << c.what;

    // With the column back under its name, the instance computes again.
    f.host.worksheet().Clear();
    SmallDesign(f);
    EXPECT_EQ(testing_support::NestedEntries().computeInstance(0, 0, 0), 1) << c.what;
    EXPECT_EQ(f.record(0).statusCode(), 0) << c.what;
    EXPECT_EQ(f.Render(0, 1).find(message), std::string::npos) << c.what;

    f.host.ReleaseRecord(0);
    EXPECT_EQ(testing_support::LiveBlocks(),
              blocksBesideTheWorksheet + f.host.worksheet().columnCount())
        << c.what << ": the record's release frees every block the library allocated";
  }
}

TEST(NestedEntries, AFactorWithMoreLevelsThanSixteenBitsHoldIsRefused) {
  for (bool distinctValues : {true, false}) {
    // Either 32768 distinct values, or few values that restart under 40000 parents.
    NestedFixture f;
    const int n = 40000;
    std::vector<double> y(n), a(n), b(n);
    for (int i = 0; i < n; ++i) {
      y[i] = i % 7;
      a[i] = distinctValues ? i : i % 2;
      b[i] = distinctValues ? 0 : i;
    }
    f.AddNumeric("Y", y);
    f.AddNumeric("A", a);
    f.AddNumeric("B", b);
    f.Create(0, "Y", distinctValues ? "A" : "A\nB");
    EXPECT_EQ(f.record(0).statusCode(), string_ids::kLastErrorText) << distinctValues;
    const std::string message =
        FormatResString(string_ids::kFactorHasTooManyLevels, distinctValues ? "A" : "B");
    EXPECT_NE(f.Render(0, 1).find("\n" + message + "\n"), std::string::npos) << distinctValues;
    EXPECT_TRUE(NoBlockLocked());
  }
}

TEST(NestedEntries, EveryAllocationFailureEndsInStatusTwoWithoutLeakOrLock) {
  testing_support::AllocationFailureGuard guard;
  for (int k = 1;; ++k) {
    NestedFixture f;
    SmallDesign(f);
    const int worksheetBlocks = testing_support::LiveBlocks();
    f.Create(0, "Y", "A\nB");
    platform::FailAllocationAt(k);
    testing_support::NestedEntries().computeInstance(0, 0, 0);
    const int allocations = platform::AllocationsSinceInjection();
    platform::FailAllocationAt(0);
    EXPECT_TRUE(NoBlockLocked()) << "allocation " << k;
    if (allocations < k) {
      EXPECT_EQ(f.record(0).statusCode(), 0) << "with every allocation granted";
      EXPECT_GT(k, 10) << "a computation allocates more than ten blocks";
      break;
    }
    EXPECT_EQ(f.record(0).statusCode(), 2) << "allocation " << k;
    EXPECT_NE(f.Render(0, 1).find(LoadResString(string_ids::kComputationOutOfMemory)),
              std::string::npos);
    f.host.ReleaseRecord(0);
    EXPECT_EQ(testing_support::LiveBlocks(), worksheetBlocks)
        << "freeing the record frees every block the computation left (allocation " << k << ")";
  }
}

// Set-up, Attach, ComputeInstance, reconfigure, Recompute and every output, each with every
// block allocation it makes failing in turn.
TEST(NestedEntries, EveryBlockAllocationOfEveryEntryCanFail) {
  testing_support::AllocationFailureGuard guard;
  EXPECT_GT(testing_support::WalkNestedEntries(testing_support::BlockFailures()), 100);
}

TEST(NestedEntries, AnAllocationFailureDuringAttachIsOutOfMemoryNotABadName) {
  // Attach stores the response, the remark and each factor name in blocks of their own. A name
  // it could not store leaves an empty or an old name behind; the computation that follows must
  // report the lack of memory, not refuse that name or compute with it.
  testing_support::AllocationFailureGuard guard;
  const host::ModuleEntries& entries = testing_support::NestedEntries();
  for (int existing : {0, 1}) {
    for (int k = 1;; ++k) {
      NestedFixture f;
      SmallDesign(f);
      const int blocksBesideTheWorksheet =
          testing_support::LiveBlocks() - f.host.worksheet().columnCount();
      if (existing != 0) f.Create(0, "Y", "A");
      f.AnswerSetUp("Y", "A\nB", "note");
      f.host.SetRecordModule(0, entries);
      ASSERT_EQ(entries.configure(0, f.host.hostMain(), f.host.hostData(), f.host.hostFrame(),
                                  existing, 0),
                1);
      std::vector<char> buffer(kNameBufferSize, 0);
      platform::FailAllocationAt(k);
      entries.attach(0, f.host.record(0), f.host.instanceHost(0), buffer.data(), existing, 0);
      const int allocations = platform::AllocationsSinceInjection();
      platform::FailAllocationAt(0);
      const std::string where =
          (existing != 0 ? "existing instance, allocation " : "allocation ") + std::to_string(k);
      EXPECT_TRUE(NoBlockLocked()) << where;
      if (allocations < k) {
        EXPECT_GE(k, 5) << "Attach allocates for the response, the remark and both factors";
        break;
      }

      const int result = existing != 0 ? entries.computeInstance(0, 0, 0)
                                       : entries.setUp(0, f.host.record(0), f.host.instanceHost(0),
                                                       f.host.hostMain(), f.host.hostData(),
                                                       f.host.hostFrame(), 0);
      EXPECT_EQ(result, 0) << where;
      EXPECT_EQ(f.record(0).statusCode(), kStatusNoMemory) << where;
      const std::string report = f.Render(0, 1);
      EXPECT_NE(report.find(LoadResString(string_ids::kComputationOutOfMemory)), std::string::npos)
          << where << "\n"
          << report;
      EXPECT_TRUE(NoBlockLocked()) << where;

      // An Attach that stores every name clears the failure.
      entries.attach(0, f.host.record(0), f.host.instanceHost(0), buffer.data(), 1, 0);
      EXPECT_EQ(entries.computeInstance(0, 0, 0), 1) << where;
      EXPECT_EQ(f.record(0).statusCode(), 0) << where;
      EXPECT_EQ(f.record(0).factorsUsed(), 2) << where;

      f.host.ReleaseRecord(0);
      EXPECT_EQ(testing_support::LiveBlocks(),
                blocksBesideTheWorksheet + f.host.worksheet().columnCount())
          << where << ": the record's release frees every block Attach allocated";
    }
  }
}

TEST(NestedEntries, RenderRepaintsAndTogglesTheWaitCursorForAnyOutputType) {
  NestedFixture f;
  SmallDesign(f);
  f.Create(0, "Y", "A");
  const platform::WindowHandle window = f.host.outputWindowHandle(0);
  for (int outputType : {1, 2, 3, 4, 5, 7}) {
    int repaints = platform::RepaintRequests(window);
    int cursors = platform::WaitCursorActivations();
    int result =
        host::RenderInstanceOutput(f.host, testing_support::NestedEntries(), 0, outputType);
    EXPECT_EQ(result, outputType <= 4 ? 1 : 0) << outputType;
    EXPECT_EQ(platform::RepaintRequests(window), repaints + 1) << outputType;
    EXPECT_EQ(platform::WaitCursorActivations(), cursors + 1) << outputType;
    EXPECT_EQ(platform::WaitCursorDepth(), 0);
  }
  EXPECT_EQ(f.host.reportCount(0, 5), 0) << "an output the module does not produce builds nothing";
}

TEST(NestedEntries, OptionsOfTheTextOutputsAndOfAChartWithoutResults) {
  NestedFixture f;
  SmallDesign(f);
  f.AddText("Sparse", {"", "", "", "s", "", "", "", ""});
  f.Create(0, "Y", "A");
  std::int32_t result = -1;
  EXPECT_EQ(testing_support::NestedEntries().options(f.host.outputWindow(0), 0, 1, nullptr, 0, 0,
                                                     &result),
            1);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(f.driver.messages.size(), 1u);
  EXPECT_EQ(f.driver.messages[0], LoadResString(string_ids::kNoOptionsForOutput));

  f.Create(1, "Y", "Sparse");
  ASSERT_EQ(f.record(1).statusCode(), string_ids::kTooFewCases);
  EXPECT_EQ(testing_support::NestedEntries().options(f.host.outputWindow(1), 1, 8,
                                                     f.host.chartSpec(1, 8), 0, 0, &result),
            0);
  EXPECT_EQ(f.driver.dialogsRun.size(), 2u) << "no chart factor dialog was run";
}

TEST(NestedEntries, ChartOptionsStoreTheChosenFactor) {
  NestedFixture f;
  SmallDesign(f);
  f.Create(0, "Y", "A\nB");
  f.driver.Then([](platform::Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), LoadResString(string_ids::kResidualFactorCaption));
    EXPECT_EQ(platform::CurrentHelpTopic(), 13076);
    dialog.ListSetSelection(242, 1);
    testing_support::PressOk(dialog);
  });
  std::int32_t result = -1;
  EXPECT_EQ(testing_support::NestedEntries().options(f.host.outputWindow(0), 0, 9,
                                                     f.host.chartSpec(0, 9), 0, 0, &result),
            1);
  EXPECT_EQ(f.record(0).residualChartFactor(), 1);
  EXPECT_EQ(platform::CurrentHelpTopic(), 0);
}

// The F tests' option is the confidence level of the intervals, in percent, in the level dialog:
// it changes the intervals of the results the library holds and those of the next computation;
// a cancelled dialog changes nothing. An instance without results shows the no-results text in
// outputs 3 and 4, which a computation marks stale as it does every output.
TEST(NestedEntries, TheTestsOptionIsTheIntervalsLevel) {
  NestedFixture f;
  SmallDesign(f);
  f.Create(0, "Y", "A\nB");
  for (int t = 0; t < 14; ++t) f.record(0).outputStale(t) = 0;
  auto options = [&f] {
    std::int32_t result = -1;
    return testing_support::NestedEntries().options(f.host.outputWindow(0), 0, 3, nullptr, 0, 0,
                                                    &result);
  };
  // The dialog opens on the confidence level; a significance level of 10 % is 90 % confidence.
  f.driver.Then([](platform::Dialog& dialog) {
    EXPECT_EQ(dialog.GetItemText(LevelDialog::kPercentEdit), "95");
    EXPECT_EQ(dialog.IsButtonChecked(LevelDialog::kChoiceButtons[1]), 1);
    EXPECT_FALSE(dialog.IsItemEnabled(LevelDialog::kFlagCheck));
    dialog.SetItemText(LevelDialog::kPercentEdit, "80");
    testing_support::PressOk(dialog);
  });
  EXPECT_EQ(options(), 1);
  EXPECT_NE(f.host.reportText(0, 3).find("(80 %)"), std::string::npos) << f.host.reportText(0, 3);
  EXPECT_EQ(IntervalsOf(*SlotResults(0))[0].level, 0.8);
  f.driver.Then([](platform::Dialog& dialog) {
    dialog.CheckButton(LevelDialog::kChoiceButtons[1], 0);
    dialog.CheckButton(LevelDialog::kChoiceButtons[0], 1);
    dialog.SetItemText(LevelDialog::kPercentEdit, "10");
    testing_support::PressOk(dialog);
  });
  EXPECT_EQ(options(), 1);
  EXPECT_EQ(IntervalsOf(*SlotResults(0))[0].level, 0.9);
  f.driver.Then([](platform::Dialog& dialog) {
    dialog.SetItemText(LevelDialog::kPercentEdit, "80");
    testing_support::PressOk(dialog);
  });
  EXPECT_EQ(options(), 1);
  f.driver.Then([](platform::Dialog& dialog) {
    dialog.SetItemText(LevelDialog::kPercentEdit, "50");
    dialog.PressButton(platform::kIdCancel);
  });
  EXPECT_EQ(options(), 0);
  EXPECT_EQ(f.Results(0).intervalLevel, 0.8);

  EXPECT_EQ(NestedRecompute(f.host.outputWindow(0), 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(f.Results(0).intervalLevel, 0.8)
      << "the level is the instance's, kept by a recomputation";
  EXPECT_EQ(f.record(0).outputStale(2), 1);
  EXPECT_EQ(f.record(0).outputStale(3), 1);

  f.AddText("Sparse", {"", "", "", "s", "", "", "", ""});
  f.Create(1, "Y", "Sparse");
  ASSERT_EQ(f.record(1).statusCode(), string_ids::kTooFewCases);
  EXPECT_EQ(f.Render(1, 3), LoadResString(string_ids::kNoResults));
  EXPECT_EQ(f.Render(1, 4), LoadResString(string_ids::kNoResults));
}

TEST(NestedEntries, SlotsOutsideTheTablesAreIgnored) {
  NestedFixture f;
  SmallDesign(f);
  f.Create(0, "Y", "A");
  const host::ModuleEntries& entries = testing_support::NestedEntries();
  const std::string report = f.Render(0, 1);
  auto bytes = [](const std::uint8_t* data, std::size_t size) {
    return std::vector<std::uint8_t>(data, data + size);
  };
  const std::vector<std::uint8_t> hostMain = bytes(f.host.hostMain(), host::kHostMainBytes);
  const std::vector<std::uint8_t> record = bytes(f.host.record(0), host::kRecordBytes);
  const std::vector<std::uint8_t*> slots(SlotTable, SlotTable + kSlotCount);
  const std::vector<std::uint8_t*> instanceHosts(InstanceHostTable, InstanceHostTable + kSlotCount);
  const int blocks = testing_support::LiveBlocks();
  const int marks = f.host.markModifiedCalls();
  const std::size_t dialogs = f.driver.dialogsRun.size();

  // The objects a host would pass for the slot; the last confirmed set-up texts are at hand.
  std::vector<std::uint8_t> strayRecord(host::kRecordBytes, 0);
  std::vector<std::uint8_t> strayInstanceHost(host::kInstanceHostBytes, 0);
  for (int slot : {kSlotCount, -1, 1000}) {
    std::vector<char> buffer(kNameBufferSize, '#');
    entries.attach(slot, strayRecord.data(), strayInstanceHost.data(), buffer.data(), 0, 0);
    EXPECT_EQ(buffer, std::vector<char>(kNameBufferSize, '#')) << "slot " << slot;
    EXPECT_EQ(entries.setUp(slot, strayRecord.data(), strayInstanceHost.data(), f.host.hostMain(),
                            f.host.hostData(), f.host.hostFrame(), 0),
              0)
        << "slot " << slot;
    EXPECT_EQ(entries.computeInstance(slot, 0, 0), 0) << "slot " << slot;
    EXPECT_EQ(entries.render(f.host.outputWindow(0), slot, 1, nullptr, 0), 0) << "slot " << slot;
    std::int32_t result = -1;
    EXPECT_EQ(
        entries.options(f.host.outputWindow(0), slot, 8, f.host.chartSpec(0, 8), 0, 0, &result), 0)
        << "slot " << slot;
    EXPECT_EQ(result, 0) << "slot " << slot;
  }
  EXPECT_EQ(strayRecord, std::vector<std::uint8_t>(host::kRecordBytes, 0));
  EXPECT_EQ(strayInstanceHost, std::vector<std::uint8_t>(host::kInstanceHostBytes, 0));
  EXPECT_EQ(bytes(f.host.hostMain(), host::kHostMainBytes), hostMain);
  EXPECT_EQ(bytes(f.host.record(0), host::kRecordBytes), record);
  EXPECT_EQ(std::vector<std::uint8_t*>(SlotTable, SlotTable + kSlotCount), slots);
  EXPECT_EQ(std::vector<std::uint8_t*>(InstanceHostTable, InstanceHostTable + kSlotCount),
            instanceHosts);
  EXPECT_EQ(testing_support::LiveBlocks(), blocks);
  EXPECT_EQ(f.host.markModifiedCalls(), marks);
  EXPECT_EQ(f.driver.dialogsRun.size(), dialogs);
  EXPECT_TRUE(f.driver.messages.empty());

  // The instance in a valid slot goes on as before.
  EXPECT_EQ(entries.computeInstance(0, 0, 0), 1);
  EXPECT_EQ(f.record(0).statusCode(), 0);
  EXPECT_EQ(f.Render(0, 1), report);
}

}  // namespace
