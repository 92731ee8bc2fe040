// The Windows test host drives statmods.dll through its exports, as a host application built
// separately would: it loads the DLL by name, finds the entries with GetProcAddress, owns every
// record and host object as a byte block, implements the services in hostservices.dll, and
// reads the results at the record layout's offsets. Every call goes through the stack probe,
// and every module entry must return with no block of the library locked.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host_objects.h"
#include "hostservices/hostservices.h"
#include "modules/nested/record_layout.h"
#include "statmods_dll.h"

namespace {

using winhost::Bytes;
using winhost::Field;
using winhost::HostObjects;
using winhost::StatmodsDll;

// The nested analysis set-up dialog and the chart factor dialog, as their templates number
// them.
constexpr int kSetUpDialog = 720;
constexpr int kResponseEdit = 400;
constexpr int kFactorListEdit = 401;
constexpr int kRemarkEdit = 402;
constexpr int kChartFactorDialog = 683;
constexpr int kFactorList = 242;
constexpr int kLevelDialog = 688;
constexpr int kLevelPercentEdit = 141;
constexpr int kSampleSizeParameterDialog = 700;
constexpr int kSampleSizeOptionsDialog = 701;
constexpr int kOk = 1;

constexpr std::int32_t kStatusAllocationFailed = 2;
constexpr std::int32_t kStatusNameRejected = 1025;

// The turnip worksheet's column order in hostservices.dll.
constexpr int kCalciumColumn = 3;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Bytes of arguments an entry of that type pops on return.
template <typename Result, typename... Params>
constexpr int ArgumentBytes(Result(STATMODS_STDCALL*)(Params...)) {
  return static_cast<int>((0 + ... + sizeof(Params)));
}

class WindowsHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dll_ = new StatmodsDll;
    loaded_ = dll_->Load("statmods_test.dll");
  }
  static void TearDownTestSuite() {
    delete dll_;
    dll_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(loaded_) << dll_->error();
    ASSERT_EQ(ServicesLoadTurnipSheet(), hostservices::kTurnipRows);
    dll_->ClearCallErrors();
    // This host has no screen: every dialog is answered here or cancelled.
    dll_->SetHeadless(true);
    dll_->ClearDialogAnswers();
    dll_->SetNoteSwitch(true);
    blocksAtStart_ = dll_->Blocks().live;
    host_ = std::make_unique<HostObjects>(*dll_);
  }

  void TearDown() override {
    if (!loaded_) return;
    host_.reset();
    // The library never clears a slot: the next test must not find this host's records there.
    dll_->ResetForTests();
    StatmodsDll::BlockCounts blocks = dll_->Blocks();
    EXPECT_EQ(blocks.live, blocksAtStart_) << "blocks of the library outlive the host's records";
    EXPECT_EQ(blocks.locked, 0);
    std::uint32_t columns[8] = {};
    int count = ServicesColumnBlocks(columns, 8);
    for (int j = 0; j < count && j < 8; ++j) {
      EXPECT_EQ(winhost::PlatformLockCount(columns[j]), 0) << "worksheet column " << j + 1;
    }
    EXPECT_TRUE(dll_->callErrors().empty()) << Joined(dll_->callErrors());
  }

  const winhost::ModuleEntries& nested() const { return dll_->module("Nested"); }

  void AnswerSetUp(const char* response, const char* factors, const char* remark = "") {
    dll_->AnswerDialogText(kSetUpDialog, kResponseEdit, response);
    dll_->AnswerDialogText(kSetUpDialog, kFactorListEdit, factors);
    dll_->AnswerDialogText(kSetUpDialog, kRemarkEdit, remark);
    dll_->AnswerDialog(kSetUpDialog, kOk);
  }

  std::string Report(int slot, int outputType, int* reports = nullptr) {
    std::vector<char> buffer(65536, 0);
    std::int32_t received = 0;
    ServicesReportText(slot, outputType, buffer.data(), static_cast<std::int32_t>(buffer.size()),
                       &received);
    if (reports != nullptr) *reports = received;
    return buffer.data();
  }

  // Sum of squares of each source: mean square times degrees of freedom, from the record's
  // work blocks.
  std::vector<double> SumsOfSquares(int slot) {
    const auto& record = host_->record(slot);
    auto meanSquares = winhost::BlockValues<double>(Field<std::uint32_t>(
        record,
        winhost::ColumnField(nested_layout::kMeanSquaresColumn, record_layout::kColumnData)));
    auto df = winhost::BlockValues<std::int32_t>(Field<std::uint32_t>(
        record, winhost::ColumnField(nested_layout::kSourceDfColumn, record_layout::kColumnData)));
    std::vector<double> sums;
    const int sources = Field<std::int32_t>(record, nested_layout::kSourceCount);
    for (int s = 0;
         s < sources && s < static_cast<int>(meanSquares.size()) && s < static_cast<int>(df.size());
         ++s) {
      sums.push_back(meanSquares[s] * df[s]);
    }
    return sums;
  }

  static StatmodsDll* dll_;
  static bool loaded_;
  std::unique_ptr<HostObjects> host_;
  int blocksAtStart_ = 0;
};

StatmodsDll* WindowsHost::dll_ = nullptr;
bool WindowsHost::loaded_ = false;

// Functions of both conventions for the probe to measure.
std::int32_t __cdecl SumOfThreeCdecl(std::int32_t a, std::int32_t b, std::int32_t c) {
  return a + 2 * b + 3 * c;
}
std::int32_t __stdcall SumOfThreeStdcall(std::int32_t a, std::int32_t b, std::int32_t c) {
  return a + 2 * b + 3 * c;
}
std::int32_t __stdcall SumOfTwoStdcall(std::int32_t a, std::int32_t b) {
  return a + 2 * b;
}

TEST(StackProbe, MeasuresWhatTheCalleePops) {
  struct Case {
    const char* what;
    winhost::ProbedCall call;
    std::int32_t drift;
  };
  const Case cases[] = {
      {"standard convention, 3 words", winhost::ProbeCall(&SumOfThreeStdcall, 1, 2, 3), 0},
      {"C convention, 3 words", winhost::ProbeCall(&SumOfThreeCdecl, 1, 2, 3), -12},
      {"pops 8 of 12 bytes", winhost::ProbeCall(&SumOfTwoStdcall, 1, 2, 3), -4},
      {"pops 12 of 8 bytes", winhost::ProbeCall(&SumOfThreeStdcall, 1, 2), 4},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call.stackDrift, c.drift) << c.what;
  EXPECT_EQ(cases[0].call.result, 14);
  EXPECT_EQ(cases[1].call.result, 14) << "the arguments arrive in order";
}

TEST_F(WindowsHost, EntriesAreExportedUnderTheirPlainNamesOnly) {
  struct Entry {
    const char* suffix;
    int argumentBytes;
  };
  const Entry family[] = {
      {"Configure", ArgumentBytes(&NestedConfigure)},
      {"Attach", ArgumentBytes(&NestedAttach)},
      {"SetUp", ArgumentBytes(&NestedSetUp)},
      {"ComputeInstance", ArgumentBytes(&NestedComputeInstance)},
      {"Render", ArgumentBytes(&NestedRender)},
      {"Options", ArgumentBytes(&NestedOptions)},
      {"RecordBlocks", ArgumentBytes(&NestedRecordBlocks)},
      {"Explain", ArgumentBytes(&NestedExplain)},
  };
  ASSERT_EQ(std::size(family), winhost::FamilyEntries().size());
  for (const std::string& prefix : winhost::ModulePrefixes()) {
    for (const Entry& entry : family) {
      const std::string name = prefix + entry.suffix;
      const std::string decorated = name + "@" + std::to_string(entry.argumentBytes);
      EXPECT_NE(dll_->Find(name), nullptr) << name;
      EXPECT_EQ(dll_->Find(decorated), nullptr) << decorated;
      EXPECT_EQ(dll_->Find("_" + decorated), nullptr) << "_" << decorated;
    }
  }
  EXPECT_NE(dll_->Find("NestedRecompute"), nullptr);
  EXPECT_EQ(dll_->Find("NestedRecompute@24"), nullptr);
  EXPECT_EQ(dll_->Find("StatmodsSetNoteSwitch@4"), nullptr);

  // The services come from hostservices.dll, the DLL the host itself links.
  HMODULE services = GetModuleHandleA("hostservices.dll");
  ASSERT_NE(services, nullptr);
  EXPECT_NE(GetProcAddress(services, "SubmitChart"), nullptr);
  EXPECT_EQ(GetProcAddress(services, "SubmitChart@132"), nullptr);
  EXPECT_NE(GetProcAddress(services, "FindColumn"), nullptr);
  // The objects' operations are no services of this host: the DLL loaded without them.
  for (const char* service : {"HostMarkModified", "HostRefreshViews", "HostEditVariableName"}) {
    EXPECT_EQ(GetProcAddress(services, service), nullptr) << service;
  }
}

// The host's objects are objects of its C++ classes: the table pointer at offset 0, the fields
// from offset 4 on. The library calls MarkModified and RefreshViews through the tables, at their
// slots, as the host's compiler calls member functions (the stack probe checks that the calls
// left the stack as they found it, the objects that the arguments arrived).
TEST_F(WindowsHost, TheObjectsOperationsAreCalledThroughTheirTables) {
  EXPECT_EQ(host_->hostMain().fieldsOffset(), sizeof(void*));
  EXPECT_EQ(host_->record(0).fieldsOffset(), sizeof(void*));
  EXPECT_NE(Field<std::uint32_t>(host_->hostMain(), 0), 0u) << "the compiler's table pointer";

  const winhost::ModuleEntries& sampleSize = dll_->module("SampleSize");
  dll_->AnswerDialog(kSampleSizeParameterDialog, kOk);
  dll_->AnswerDialog(kSampleSizeOptionsDialog, kOk);
  ASSERT_EQ(host_->Create(sampleSize, 0).setUpResult, 1);
  const winhost::OperationCalls& main = host_->hostMain().operations;
  const winhost::OperationCalls& record = host_->record(0).operations;
  EXPECT_EQ(main.calls, 1) << "Attach";
  EXPECT_EQ(record.calls, 0);

  std::int32_t result = -1;
  EXPECT_EQ(host_->Options(sampleSize, 0, kOutputReport, &result), 1);
  EXPECT_EQ(main.calls, 2) << "changed options mark the document modified";
  EXPECT_EQ(main.lastArguments[0], 1);
  EXPECT_EQ(record.calls, 1) << "and refresh the instance's views";
  EXPECT_EQ(record.lastArguments[0], 0);
  EXPECT_EQ(record.lastArguments[1], 0);
  EXPECT_EQ(record.lastArguments[2], 0);
  EXPECT_EQ(
      main.wrongSlotCalls + record.wrongSlotCalls + host_->hostFrame().operations.wrongSlotCalls,
      0);
}

// Both DLLs carry the variable selection dialog's marker pictures among their resources, where
// the library's loading finds them, and they load with the colour mapping.
TEST(WindowsDlls, CarryTheMarkerPictures) {
  for (const char* dll : {"statmods.dll", "statmods_test.dll"}) {
    HMODULE module = LoadLibraryExA(dll, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << dll;
    for (const char* name :
         {"MARKER_CURRENT", "MARKER_CURRENT_DOWN", "MARKER_OTHER", "MARKER_OTHER_DOWN"}) {
      HANDLE picture = LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
      EXPECT_NE(picture, nullptr) << dll << " " << name;
      if (picture != nullptr) DeleteObject(picture);
    }
    FreeLibrary(module);
  }
}

// Each entry of each module with no instance behind the slot: nothing happens, the result is 0,
// and the entry pops exactly its arguments.
TEST_F(WindowsHost, EveryEntryOfEveryModulePopsItsArguments) {
  constexpr std::int32_t kNoSuchSlot = 70;
  std::vector<char> nameBuffer(kNameBufferSize, 0);
  for (const std::string& prefix : winhost::ModulePrefixes()) {
    const winhost::ModuleEntries& m = dll_->module(prefix);
    std::int32_t optionsResult = -1;
    EXPECT_EQ(dll_->Call(m.configure, kNoSuchSlot, host_->hostMain().data(),
                         host_->hostData().data(), host_->hostFrame().data(), 0, 0),
              0)
        << prefix << " (the set-up dialog has no answer and is cancelled)";
    dll_->Call(m.attach, kNoSuchSlot, nullptr, nullptr, nameBuffer.data(), 0, 0);
    EXPECT_EQ(dll_->Call(m.setUp, kNoSuchSlot, nullptr, nullptr, host_->hostMain().data(),
                         host_->hostData().data(), host_->hostFrame().data(), 0),
              0);
    EXPECT_EQ(dll_->Call(m.computeInstance, kNoSuchSlot, 0, 0), 0);
    EXPECT_EQ(dll_->Call(m.render, nullptr, kNoSuchSlot, 1, nullptr, 0), 0);
    EXPECT_EQ(dll_->Call(m.options, nullptr, kNoSuchSlot, 8, nullptr, 0, 0, &optionsResult), 0);
    EXPECT_EQ(optionsResult, 0);
    EXPECT_EQ(dll_->Call(m.recordBlocks, nullptr, nullptr, 0), 0);
    char explanation[4] = "xy";
    EXPECT_EQ(dll_->Call(m.explain, kNoSuchSlot, 1, explanation, 4), 0);
    EXPECT_EQ(explanation[0], '\0');
    if (m.recompute != nullptr) {
      EXPECT_EQ(dll_->Call(m.recompute, nullptr, kNoSuchSlot, 0, 0, 0, 0), 0);
    }
  }
  EXPECT_EQ(Field<std::int32_t>(host_->hostMain(), host_main_layout::kComputedCount), 0);
}

constexpr const char* kTurnipReport = R"(Nested analysis of variance

Response: Calcium
Factors, outermost first:
    Plant
    Leaf
Remark: turnip greens

24 cases were used in the analysis.

Analysis of variance of Calcium
--------------------------------------------------------------------------------
Source                Sum of squares    df    Mean square    Component  Percent
--------------------------------------------------------------------------------
Total                  10.2703958333    23
--------------------------------------------------------------------------------
Plant                  7.56034583333     3   2.5201152778   0.36522338    68.53
Leaf                          2.6302     8       0.328775  0.161060417    30.22
Residual                     0.07985    12 0.006654166667 0.0066541667     1.25
--------------------------------------------------------------------------------
)";

TEST_F(WindowsHost, TurnipInstanceFromSetUpToCharts) {
  AnswerSetUp("Calcium", "Plant\nLeaf\n", "turnip greens");
  winhost::NewInstance instance = host_->Create(nested(), 0);
  ASSERT_TRUE(instance.configured) << "the set-up dialog took its answers";
  const winhost::OperationCalls& marks = host_->hostMain().operations;
  EXPECT_EQ(marks.calls, 1) << "Attach marks the host's document modified through its table";
  EXPECT_EQ(marks.lastArguments[0], 1);
  ASSERT_EQ(instance.setUpResult, 1);
  ASSERT_EQ(instance.names.size(), 4u);
  EXPECT_EQ(instance.names[0], "Nested analysis of variance");
  EXPECT_EQ(instance.names[1], "Calcium");
  EXPECT_EQ(instance.names[2], "Plant\nLeaf\n");
  EXPECT_EQ(instance.names[3], "turnip greens");

  const auto& record = host_->record(0);
  struct IntField {
    const char* name;
    std::uint32_t offset;
    std::int32_t expected;
  };
  const IntField ints[] = {
      {"statusCode", record_layout::kStatusCode, 0},
      {"slotNumber", record_layout::kSlotNumber, 0},
      {"typeCode", record_layout::kTypeCode, 2570},
      {"caseCount", record_layout::kCaseCount, 24},
      {"factorCount", record_layout::kFactorCount, 2},
      {"factorsUsed", nested_layout::kFactorsUsed, 2},
      {"sourceCount", nested_layout::kSourceCount, 3},
      {"computedOnce", record_layout::kComputedOnce, 1},
      {"newInstanceWord", record_layout::kNewInstanceWord, 1},
      {"resultSubTag", record_layout::kResultSubTag, 3},
  };
  for (const IntField& f : ints)
    EXPECT_EQ(Field<std::int32_t>(record, f.offset), f.expected) << f.name;
  EXPECT_EQ(Field<double>(record, nested_layout::kUsedCaseCount), 24.0);
  EXPECT_NEAR(Field<double>(record, nested_layout::kTotalSS), 10.270396, 5e-7);
  EXPECT_NEAR(Field<double>(record, nested_layout::kGrandMean), 3.01208333, 5e-9);
  EXPECT_EQ(Field<double>(record, nested_layout::kLevelTotals), 4.0) << "plants";
  EXPECT_EQ(Field<double>(record, nested_layout::kLevelTotals + 8), 12.0) << "leaves";

  const auto& main = host_->hostMain();
  EXPECT_EQ(Field<std::int32_t>(main, host_main_layout::kSlotKind), 0x80A3);
  EXPECT_EQ(Field<std::int32_t>(main, host_main_layout::kCaseCount), 24);
  EXPECT_EQ(Field<std::int32_t>(main, host_main_layout::kCurrentSlot), 0);
  EXPECT_EQ(Field<std::int32_t>(main, host_main_layout::kNextSlot), 1);
  EXPECT_EQ(Field<std::int32_t>(main, host_main_layout::kComputedCount), 1);

  // The strings are movable blocks the host reads with the platform's calls; the response
  // column names the worksheet's own block.
  using winhost::ColumnField;
  using winhost::StringObjectText;
  EXPECT_EQ(
      StringObjectText(Field<std::uint32_t>(record, ColumnField(0, record_layout::kColumnName))),
      "Calcium");
  EXPECT_EQ(StringObjectText(Field<std::uint32_t>(
                record, ColumnField(nested_layout::kFactorColumn, record_layout::kColumnName))),
            "Plant");
  EXPECT_EQ(StringObjectText(Field<std::uint32_t>(
                record, ColumnField(nested_layout::kFactorColumn + 1, record_layout::kColumnName))),
            "Leaf");
  EXPECT_EQ(StringObjectText(Field<std::uint32_t>(record, nested_layout::kRemarkText)),
            "turnip greens");
  std::uint32_t columns[8] = {};
  ServicesColumnBlocks(columns, 8);
  EXPECT_EQ(Field<std::uint32_t>(record, ColumnField(0, record_layout::kColumnData)),
            columns[kCalciumColumn]);
  EXPECT_EQ(Field<double>(record, ColumnField(0, record_layout::kColumnRangeLow)), 1.87);
  EXPECT_EQ(Field<double>(record, ColumnField(0, record_layout::kColumnRangeHigh)), 4.12);

  // Plant, Leaf and Error as published: 7.560346, 2.630200, 0.079850.
  const std::vector<double> sums = SumsOfSquares(0);
  ASSERT_EQ(sums.size(), 3u);
  EXPECT_NEAR(sums[0], 7.560346, 5e-7);
  EXPECT_NEAR(sums[1], 2.630200, 5e-7);
  EXPECT_NEAR(sums[2], 0.079850, 5e-7);

  EXPECT_EQ(host_->Render(nested(), 0, kOutputReport), 1);
  EXPECT_EQ(Report(0, kOutputReport), kTurnipReport);
  EXPECT_EQ(host_->Render(nested(), 0, kOutputSecondText), 1);
  const std::string levels = Report(0, kOutputSecondText);
  EXPECT_NE(levels.find("\nAll used cases            24    3.01208333   0.6682357\n"),
            std::string::npos)
      << levels;
  EXPECT_NE(levels.find("\n4                          6    3.74333333   0.3581992\n"),
            std::string::npos)
      << levels;

  // The means chart: the record, the host's ChartSpec and SubmitChart's 33 arguments agree.
  EXPECT_EQ(host_->Render(nested(), 0, kOutputFirstChart), 1);
  const std::int32_t chartNumber =
      Field<std::int32_t>(record, record_layout::kChartNumbers + 4 * kOutputFirstChart);
  EXPECT_GT(chartNumber, 0);
  const Bytes& description = host_->chartSpec(0, kOutputFirstChart);
  EXPECT_EQ(Field<std::int32_t>(description, chart_spec_layout::kChartNumber), chartNumber);
  ServicesChart chart = {};
  ASSERT_EQ(ServicesSubmittedChart(0, &chart), 1);
  EXPECT_EQ(chart.chartNumber, chartNumber);
  EXPECT_EQ(chart.slot, 0);
  EXPECT_EQ(chart.windowHandle, HostObjects::kFirstOutputWindowHandle);
  EXPECT_EQ(chart.elementCount, Field<std::int32_t>(description, chart_spec_layout::kElementCount));
  EXPECT_GT(chart.elementCount, 0);
  EXPECT_GE(GlobalSize(reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(
                Field<std::uint32_t>(description, chart_spec_layout::kElementBlock)))),
            static_cast<SIZE_T>(chart.elementCount) * chart_spec_layout::kElementBytes);
  EXPECT_EQ(chart.stringCount, Field<std::int32_t>(description, chart_spec_layout::kStringCount));
  ASSERT_GT(chart.stringCount, 0);
  const Bytes strings =
      winhost::BlockBytes(Field<std::uint32_t>(description, chart_spec_layout::kStringBlock));
  ASSERT_GE(strings.size(), chart_spec_layout::kStringBytes);
  EXPECT_EQ(
      std::string(reinterpret_cast<const char*>(strings.data()), std::strlen(chart.firstString)),
      chart.firstString)
      << "SubmitChart was handed the ChartSpec's string block";

  // Options: the report has none (a message says so); the means chart's factor is chosen in
  // the chart factor dialog and the chart is drawn again.
  std::int32_t result = -1;
  const int messages = dll_->ShownMessages();
  EXPECT_EQ(host_->Options(nested(), 0, kOutputReport, &result), 1);
  std::string message;
  EXPECT_EQ(dll_->ShownMessages(&message), messages + 1);
  EXPECT_EQ(message, "This output has no options.");
  dll_->AnswerDialogSelection(kChartFactorDialog, kFactorList, 1);
  dll_->AnswerDialog(kChartFactorDialog, kOk);
  const int marksBefore = marks.calls;
  EXPECT_EQ(host_->Options(nested(), 0, kOutputFirstChart, &result), 1);
  EXPECT_EQ(Field<std::int32_t>(record, nested_layout::kMeansChartFactor), 1);
  EXPECT_EQ(ServicesSubmittedChart(0, nullptr), 2);
  EXPECT_EQ(marks.calls, marksBefore + 1)
      << "a changed chart option marks the host's document modified";
}

// The F tests with the components' intervals (output 3) and the REML estimates (output 4) come
// from the DLL as the report does, with their explanations; the intervals' level is output 3's
// option, set in the level dialog.
TEST_F(WindowsHost, TestsIntervalsAndRemlEstimatesAreOutputsOfTheDll) {
  AnswerSetUp("Calcium", "Plant\nLeaf\n");
  ASSERT_EQ(host_->Create(nested(), 0).setUpResult, 1);
  EXPECT_EQ(host_->Render(nested(), 0, 3), 1);
  const std::string tests = Report(0, 3);
  for (const char* line :
       {"\nPlant       7.6652           3, 8    0.009725  MS(Leaf)\n",
        "\nLeaf        49.409          8, 12    5.09e-08  MS(Residual)\n",
        "\nConfidence intervals of the variance components (95 %)\n",
        "\nResidual    0.0066542    0.0034217     0.018132  exact chi-square\n"}) {
    EXPECT_NE(tests.find(line), std::string::npos) << line << tests;
  }
  EXPECT_EQ(host_->Render(nested(), 0, 4), 1);
  EXPECT_EQ(Report(0, 4).rfind("REML estimates of the variance components\nConverged in ", 0), 0u)
      << Report(0, 4);
  char text[4096] = {};
  const std::int32_t length = dll_->Call(nested().explain, 0, 3, text, 4096);
  EXPECT_GT(length, 0);
  EXPECT_NE(std::string(text).find("Plant is tested against the mean square of Leaf"),
            std::string::npos)
      << text;

  std::int32_t result = -1;
  dll_->AnswerDialogText(kLevelDialog, kLevelPercentEdit, "90");
  dll_->AnswerDialog(kLevelDialog, kOk);
  EXPECT_EQ(host_->Options(nested(), 0, 3, &result), 1);
  EXPECT_NE(Report(0, 3).find("\nConfidence intervals of the variance components (90 %)\n"),
            std::string::npos)
      << Report(0, 3);
}

TEST_F(WindowsHost, TextAndNumericFactorsInTwoSlotsGiveTheSameAnalysis) {
  AnswerSetUp("Calcium", "Plant\nLeaf\n");
  ASSERT_EQ(host_->Create(nested(), 0).setUpResult, 1);
  const std::vector<double> numeric = SumsOfSquares(0);
  AnswerSetUp("calcium", "VARIETY\nleaf\n");
  ASSERT_EQ(host_->Create(nested(), 1).setUpResult, 1);
  EXPECT_EQ(Field<std::int32_t>(host_->record(1), record_layout::kStatusCode), 0);
  EXPECT_EQ(SumsOfSquares(1), numeric) << "Variety names the plants";
  EXPECT_EQ(SumsOfSquares(0), numeric) << "slot 0 is left alone";
  EXPECT_EQ(Field<std::int32_t>(host_->hostMain(), host_main_layout::kNextSlot), 2);
  EXPECT_EQ(Field<std::int32_t>(host_->hostMain(), host_main_layout::kComputedCount), 2);
  EXPECT_EQ(Field<std::int32_t>(host_->record(1), record_layout::kSlotNumber), 1);
}

TEST_F(WindowsHost, ARefusedSetUpDialogIsCancelledAndAnUnknownColumnRejected) {
  AnswerSetUp("Calcium", "Plant\nplant\n");
  EXPECT_FALSE(host_->Create(nested(), 0).configured);
  std::string message;
  EXPECT_EQ(dll_->ShownMessages(&message), 1);
  EXPECT_EQ(message, "The variable \"plant\" is named more than once.");

  AnswerSetUp("Potassium", "Plant\n");
  winhost::NewInstance instance = host_->Create(nested(), 0);
  EXPECT_TRUE(instance.configured) << "the dialog checks the names' form only";
  EXPECT_EQ(instance.setUpResult, 0);
  EXPECT_EQ(Field<std::int32_t>(host_->record(0), record_layout::kStatusCode), kStatusNameRejected);
  EXPECT_EQ(Field<std::int32_t>(host_->hostMain(), host_main_layout::kComputedCount), 0);
}

TEST_F(WindowsHost, TheReportEndsWithTheHostsNoteWhileTheSwitchIsOn) {
  const char* note = "Note: greenhouse 4.\n";
  ServicesSetNote(host_->record(0).data(), kOutputReport, note);
  AnswerSetUp("Calcium", "Plant\nLeaf\n", "turnip greens");
  ASSERT_EQ(host_->Create(nested(), 0).setUpResult, 1);
  host_->Render(nested(), 0, kOutputReport);
  EXPECT_EQ(Report(0, kOutputReport), std::string(kTurnipReport) + note);
  dll_->SetNoteSwitch(false);
  host_->Render(nested(), 0, kOutputReport);
  EXPECT_EQ(Report(0, kOutputReport), kTurnipReport);
}

TEST_F(WindowsHost, TheThreadCountLeavesTheResults) {
  dll_->SetNoteSwitch(false);
  const int counts[] = {1, 3, 0};
  for (int slot = 0; slot < 3; ++slot) {
    dll_->SetThreadCount(counts[slot]);
    AnswerSetUp("Calcium", "Plant\nLeaf\n", "turnip greens");
    ASSERT_EQ(host_->Create(nested(), slot).setUpResult, 1) << counts[slot];
    host_->Render(nested(), slot, kOutputReport);
    EXPECT_EQ(Report(slot, kOutputReport), kTurnipReport) << counts[slot];
  }
}

TEST_F(WindowsHost, ReconfiguredAndRecomputedInstance) {
  AnswerSetUp("Calcium", "Plant\nLeaf\n");
  ASSERT_EQ(host_->Create(nested(), 0).setUpResult, 1);
  AnswerSetUp("Calcium", "Plant\n");
  ASSERT_TRUE(host_->Reconfigure(nested(), 0));
  const auto& record = host_->record(0);
  EXPECT_EQ(Field<std::int32_t>(record, record_layout::kStatusCode), 0);
  EXPECT_EQ(Field<std::int32_t>(record, record_layout::kFactorCount), 1);
  const std::vector<double> sums = SumsOfSquares(0);
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_NEAR(sums[0], 7.560346, 5e-7);
  EXPECT_NEAR(sums[1], 2.630200 + 0.079850, 5e-7) << "leaves pooled into the error";

  int reports = 0;
  Report(0, kOutputReport, &reports);
  EXPECT_EQ(dll_->Call(nested().recompute, host_->outputWindow(0).data(), 0, 0, 0, 0, 0), 1);
  int after = 0;
  EXPECT_NE(Report(0, kOutputReport, &after).find("\nPlant                  7.56034583333     3"),
            std::string::npos);
  EXPECT_EQ(after, reports + 1) << "Recompute delivers the report again";
}

// Each of the computation's allocations failing in turn: status 2, the out-of-memory report,
// no block left locked (checked after every entry), and none left once the host frees the record.
TEST_F(WindowsHost, EveryAllocationOfTheComputationMayFail) {
  int allocations = 0;
  for (int k = 1;; ++k) {
    AnswerSetUp("Calcium", "Plant\nLeaf\n");
    ASSERT_EQ(host_->Create(nested(), 0).setUpResult, 1);
    const int blocksBefore = dll_->Blocks().live;
    dll_->FailAllocationAt(k);
    dll_->Call(nested().computeInstance, 0, 0, 0);
    allocations = dll_->FailAllocationAt(0);
    const std::int32_t status = Field<std::int32_t>(host_->record(0), record_layout::kStatusCode);
    if (allocations < k) {
      EXPECT_EQ(status, 0) << "with every allocation granted";
      EXPECT_EQ(dll_->Blocks().live, blocksBefore) << "a computation again replaces its blocks";
      break;
    }
    EXPECT_EQ(status, kStatusAllocationFailed) << "allocation " << k;
    host_->Render(nested(), 0, kOutputReport);
    EXPECT_NE(Report(0, kOutputReport).find("There was not enough memory for the computation."),
              std::string::npos)
        << "allocation " << k;
    host_->ReleaseRecord(0);
    EXPECT_EQ(dll_->Blocks().live, blocksAtStart_) << "allocation " << k;
  }
  EXPECT_GT(allocations, 10);
}

}  // namespace
