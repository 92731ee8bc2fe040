// The frame that the entry family puts around a module's Options and Recompute: the checks of the
// status, the message of an output without options, the computation once under the guard and the
// wait cursor, the output drawn again, the stale marks, the modified mark and the views refreshed.
// A module of the test's own says what it was asked to do.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "common/resource_strings.h"
#include "host/reference_host.h"
#include "platform/application.h"
#include "plugin/entry_family.h"
#include "plugin/library_state.h"
#include "plugin/output_types.h"
#include "plugin/status_codes.h"
#include "resources/string_ids.h"
#include "support/library_reset.h"
#include "support/scripted_driver.h"

namespace {

// What the module's hooks were asked, and how its edit and computation go.
struct FrameCalls {
  OptionsEdit edit = OptionsEdit::kInputsChanged;
  bool computeThrows = false;
  int edits = 0;
  int computations = 0;
  int cursorDuringComputation = 0;
  int reports = 0;
};

FrameCalls& Calls() {
  static FrameCalls calls;
  return calls;
}

OptionsEdit Edit(void* /*window*/, int /*slot*/, int outputType) {
  ++Calls().edits;
  return outputType == kOutputReport ? Calls().edit : OptionsEdit::kNoOptions;
}

void Compute(int /*slot*/) {
  ++Calls().computations;
  Calls().cursorDuringComputation = platform::WaitCursorDepth();
  if (Calls().computeThrows) throw std::bad_alloc();
}

int Report(void* /*window*/, int /*slot*/, int /*outputType*/) {
  ++Calls().reports;
  return 1;
}

const ModuleDescriptor& FrameModule() {
  static const ModuleDescriptor descriptor = {
      {1100, 0x7001, 0x7001, 0, 0, 0},
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      Compute,
      {{kOutputReport, OutputKind::kText, "report", "what was computed", Report, true},
       {kOutputFirstChart, OutputKind::kChart, "chart", "a chart", Report, false}},
      Edit,
      nullptr,
      nullptr,
  };
  return descriptor;
}

constexpr int kSlot = 3;

struct FrameFixture {
  FrameFixture() {
    ResetLibraryForTests();
    Calls() = FrameCalls();
    SetUpEntry(FrameModule(), kSlot, host.record(kSlot), host.instanceHost(kSlot), host.hostMain(),
               host.hostData(), host.hostFrame());
    // The host has drawn every output since.
    for (int t = 0; t < 14; ++t) record().outputStale(t) = 0;
    Calls().computations = 0;
  }
  ~FrameFixture() { ResetLibraryForTests(); }
  AnalysisRecordView record() { return AnalysisRecordView(host.record(kSlot)); }
  int Options(int outputType) {
    std::int32_t result = -1;
    const int answer = OptionsEntry(FrameModule(), host.outputWindow(kSlot), kSlot, outputType,
                                    nullptr, 0, &result);
    EXPECT_EQ(result, 0);
    return answer;
  }
  int StaleCount() {
    int stale = 0;
    for (int t = 0; t < 14; ++t) stale += record().outputStale(t);
    return stale;
  }

  host::ReferenceHost host;
  testing_support::ScriptedDriver driver;
};

TEST(EntryFrame, OptionsComputesOnceUnderTheGuardAndMarksTheOtherOutputs) {
  struct Case {
    const char* what;
    OptionsEdit edit;
    bool computeThrows;
    int result;
    int computations;
    int reports;
    int status;         // after the entry
    int staleOutputs;   // types marked stale, the report's never among them
    int modifiedMarks;  // MarkModified calls
    int viewRefreshes;  // RefreshViews calls
  };
  const Case cases[] = {
      {"inputs changed", OptionsEdit::kInputsChanged, false, 1, 1, 1, 0, 13, 1, 1},
      {"only the output changed", OptionsEdit::kOutputChanged, false, 1, 0, 1, 0, 0, 1, 0},
      {"cancelled", OptionsEdit::kCancelled, false, 0, 0, 0, 0, 0, 0, 0},
      {"the computation runs out of memory", OptionsEdit::kInputsChanged, true, 1, 1, 1,
       kStatusNoMemory, 13, 1, 1},
  };
  for (const Case& c : cases) {
    FrameFixture f;
    Calls().edit = c.edit;
    Calls().computeThrows = c.computeThrows;
    const int marks = f.host.markModifiedCalls();
    const int refreshes = f.host.refreshViewsCalls();
    const int reports = Calls().reports;
    EXPECT_EQ(f.Options(kOutputReport), c.result) << c.what;
    EXPECT_EQ(Calls().computations, c.computations) << c.what;
    if (c.computations > 0) {
      EXPECT_EQ(Calls().cursorDuringComputation, 1) << c.what;
    }
    EXPECT_EQ(platform::WaitCursorDepth(), 0) << c.what;
    EXPECT_EQ(Calls().reports - reports, c.reports) << c.what;
    EXPECT_EQ(f.record().statusCode(), c.status) << c.what;
    EXPECT_EQ(f.record().outputStale(0), 0) << c.what;
    EXPECT_EQ(f.StaleCount(), c.staleOutputs) << c.what;
    EXPECT_EQ(f.host.markModifiedCalls() - marks, c.modifiedMarks) << c.what;
    EXPECT_EQ(f.host.refreshViewsCalls() - refreshes, c.viewRefreshes) << c.what;
  }
}

TEST(EntryFrame, OptionsRefusedByTheStatusOrWithoutOptions) {
  FrameFixture f;
  EXPECT_EQ(f.Options(kOutputFirstChart), 1) << "an output without options says so";
  ASSERT_EQ(f.driver.messages.size(), 1u);
  EXPECT_EQ(f.driver.messages[0], LoadResString(string_ids::kNoOptionsForOutput));

  // Without results only the report offers options; with a refused name, nothing does.
  f.record().statusCode() = kStatusNoMemory;
  const int edits = Calls().edits;
  EXPECT_EQ(f.Options(kOutputFirstChart), 0);
  EXPECT_EQ(Calls().edits, edits);
  EXPECT_EQ(f.Options(kOutputReport), 1);
  EXPECT_EQ(Calls().edits, edits + 1);
  f.record().statusCode() = string_ids::kVariableNameRejected;
  EXPECT_EQ(f.Options(kOutputReport), 0);
  EXPECT_EQ(Calls().edits, edits + 1);
}

TEST(EntryFrame, RecomputeLeavesTheReportsMarkToTheHost) {
  FrameFixture f;
  const int reports = Calls().reports;
  EXPECT_EQ(RecomputeEntry(FrameModule(), f.host.outputWindow(kSlot), kSlot), 1);
  EXPECT_EQ(Calls().computations, 1);
  EXPECT_EQ(Calls().cursorDuringComputation, 1);
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
  EXPECT_EQ(Calls().reports, reports + 1);
  EXPECT_EQ(f.record().outputStale(0), 0) << "the report was drawn by Recompute itself";
  EXPECT_EQ(f.StaleCount(), 13);

  // A computation that runs out of memory leaves the status that says so.
  Calls().computeThrows = true;
  EXPECT_EQ(RecomputeEntry(FrameModule(), f.host.outputWindow(kSlot), kSlot), 1);
  EXPECT_EQ(f.record().statusCode(), kStatusNoMemory);
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
}

}  // namespace
