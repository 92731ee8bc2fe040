// StoreResults and the store dialog as a host drives them: rows resolved to new and existing
// columns, the question before a column is replaced, the refusals that keep the dialog open,
// the values written through the column services, and Recompute on a worksheet that changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/missing_value.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "dialogs/store_columns_dialog.h"
#include "modules/nested/string_ids.h"
#include "platform/application.h"
#include "plugin/host_objects.h"
#include "resources/string_ids.h"
#include "statmods_modules.h"
#include "support/nested_fixture.h"

namespace {

using testing_support::NestedFixture;
using testing_support::PressOk;

// Y within B within A; the last case misses its response and is not used.
void AddDesign(NestedFixture& f, int repeat = 1) {
  const std::vector<double> y{3, 4, 5, 9, 8, 10, 1, 2, kMissingValue};
  const std::vector<double> a{1, 1, 1, 2, 2, 2, 3, 3, 3};
  const std::vector<std::string> b{"u", "u", "v", "u", "w", "w", "u", "u", "u"};
  std::vector<double> ys, as;
  std::vector<std::string> bs;
  for (int k = 0; k < repeat; ++k) {
    for (std::size_t i = 0; i < y.size(); ++i) {
      ys.push_back(y[i] == kMissingValue ? y[i] : y[i] + (i * 7 + k) % 5 * 0.1);
      as.push_back(a[i]);
      bs.push_back(b[i]);
    }
  }
  f.AddNumeric("Y", ys);
  f.AddNumeric("A", as);
  f.AddText("B", bs);
}

// The values a stored cell holds: what the 16-character text of the value reads as.
double Stored(double value) {
  return std::strtod(FormatReal(value, 16).c_str(), nullptr);
}

// Ticks the rows given (with their names; an empty name keeps the default) and presses OK.
testing_support::ScriptedDriver::Script Tick(std::vector<std::pair<int, std::string>> rows,
                                             bool* closed = nullptr) {
  return [rows, closed](platform::Dialog& dialog) {
    for (const auto& [row, name] : rows) {
      dialog.CheckButton(StoreColumnsDialog::kCheckBoxes[row], 1);
      if (!name.empty()) dialog.SetItemText(StoreColumnsDialog::kNameEdits[row], name);
    }
    const bool ok = PressOk(dialog);
    if (closed != nullptr) *closed = ok;
  };
}

void ExpectStored(NestedFixture& f, int column, const std::vector<double>& values) {
  const host::Worksheet& sheet = f.host.worksheet();
  ASSERT_EQ(sheet.column(column).kind, 'N');
  for (int i = 0; i < sheet.rowCount(); ++i) {
    const double expected = i < static_cast<int>(values.size()) ? Stored(values[i]) : kMissingValue;
    ASSERT_EQ(sheet.NumberAt(column, i), expected) << "row " << i;
  }
}

TEST(NestedStore, BothRowsGoIntoNewColumnsInRowOrder) {
  NestedFixture f;
  AddDesign(f);
  f.Create(0, "Y", "A\nB");
  platform::Dialog* seen = nullptr;
  int helpTopic = -1;
  f.driver.Then([&](platform::Dialog& dialog) {
    seen = &dialog;
    helpTopic = platform::CurrentHelpTopic();
    EXPECT_EQ(dialog.GetItemText(107), LoadResString(string_ids::kComponentsRowLabel));
    EXPECT_EQ(dialog.GetItemText(108), LoadResString(string_ids::kResidualsRowLabel));
    EXPECT_EQ(dialog.GetItemText(141), LoadResString(string_ids::kComponentsColumnName));
    EXPECT_EQ(dialog.GetItemText(142), LoadResString(string_ids::kResidualsColumnName));
    for (int r = 0; r < StoreColumnsDialog::kMaxRows; ++r) {
      EXPECT_EQ(dialog.IsItemVisible(StoreColumnsDialog::kCheckBoxes[r]), r < 2) << r;
      EXPECT_EQ(dialog.IsItemVisible(StoreColumnsDialog::kNameEdits[r]), r < 2) << r;
    }
    Tick({{0, ""}, {1, " Resid "}})(dialog);
  });
  NestedStoreResults(0);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(helpTopic, 13079);
  EXPECT_EQ(platform::CurrentHelpTopic(), 0);

  const NestedResults results = f.Results(0);
  const host::Worksheet& sheet = f.host.worksheet();
  ASSERT_EQ(sheet.columnCount(), 5);
  EXPECT_EQ(sheet.column(3).name, LoadResString(string_ids::kComponentsColumnName));
  EXPECT_EQ(sheet.column(4).name, "Resid") << "the name is stored normalised";
  std::vector<double> components;
  components = results.varianceComponents;
  ASSERT_EQ(components.size(), 3u) << "two factors and the residual";
  ExpectStored(f, 3, components);
  ExpectStored(f, 4, f.Cases(0).residuals);
  EXPECT_EQ(sheet.NumberAt(4, 8), kMissingValue) << "the case not used";
  EXPECT_EQ(HostDataView(f.host.hostData()).dataChanged(), 1);
}

TEST(NestedStore, TheHelpTopicFollowsTheModule) {
  for (const auto& [typeCode, topic] :
       {std::pair<int, int>{2554, 13106}, {2570, 13079}, {2650, 13025}, {2634, 0}, {0, 0}}) {
    EXPECT_EQ(StoreColumnsDialog::HelpTopicFor(typeCode), topic) << typeCode;
  }
}

TEST(NestedStore, AnExistingColumnIsReplacedOnlyAfterAYes) {
  NestedFixture f;
  AddDesign(f);
  f.AddText("Notes", std::vector<std::string>(9, "keep"));
  f.Create(0, "Y", "A\nB");
  bool closed = true;
  f.driver.Then(Tick({{1, "notes"}}, &closed));
  f.driver.AnswerNext(platform::kIdNo);
  NestedStoreResults(0);
  EXPECT_FALSE(closed);
  ASSERT_EQ(f.driver.questions.size(), 1u);
  EXPECT_EQ(f.driver.questions[0], LoadResString(string_ids::kQuestionReplaceColumn));
  EXPECT_EQ(f.host.worksheet().column(3).kind, 'C');
  EXPECT_EQ(f.host.worksheet().TextAt(3, 0), "keep");
  EXPECT_EQ(HostDataView(f.host.hostData()).dataChanged(), 0);

  // Yes: the text column becomes numeric and holds the residuals; no column is added.
  f.driver.Then(Tick({{1, "notes"}}, &closed));
  f.driver.AnswerNext(platform::kIdYes);
  NestedStoreResults(0);
  EXPECT_TRUE(closed);
  EXPECT_EQ(f.host.worksheet().columnCount(), 4);
  ExpectStored(f, 3, f.Cases(0).residuals);
}

TEST(NestedStore, RefusedNamesKeepTheDialogOpenWithTheWorksheetUnchanged) {
  struct Case {
    std::vector<std::pair<int, std::string>> rows;
    std::string message;
  };
  const Case cases[] = {
      {{{0, "Twin"}, {1, "twin"}}, FormatResString(string_ids::kStoreColumnRepeated, "twin")},
      {{{0, "Y"}, {1, "y"}}, FormatResString(string_ids::kStoreColumnRepeated, "y")},
      {{{1, "2bad"}}, LoadResString(string_ids::kNewColumnNameRefused)},
      {{{0, "   "}}, LoadResString(string_ids::kNewColumnNameRefused)},
  };
  for (const Case& c : cases) {
    NestedFixture f;
    AddDesign(f);
    f.Create(0, "Y", "A\nB");
    const double before = f.host.worksheet().NumberAt(0, 0);
    bool closed = true;
    f.driver.Then(Tick(c.rows, &closed));
    NestedStoreResults(0);
    EXPECT_FALSE(closed) << c.message;
    ASSERT_FALSE(f.driver.messages.empty());
    EXPECT_EQ(f.driver.messages.back(), c.message);
    EXPECT_TRUE(f.driver.questions.empty()) << "refused before anything is asked";
    EXPECT_EQ(f.host.worksheet().columnCount(), 3);
    EXPECT_EQ(f.host.worksheet().NumberAt(0, 0), before);
  }
}

TEST(NestedStore, NothingIsStoredFromACancelledDialogOrAnInstanceWithoutResults) {
  NestedFixture f;
  AddDesign(f);
  f.AddText("Sparse", std::vector<std::string>(9, ""));
  f.Create(0, "Y", "A\nB");
  f.driver.Then([](platform::Dialog& dialog) {
    dialog.CheckButton(107, 1);
    dialog.PressButton(platform::kIdCancel);
  });
  NestedStoreResults(0);
  EXPECT_EQ(f.host.worksheet().columnCount(), 4);

  f.Create(1, "Y", "Sparse");
  ASSERT_NE(f.record(1).statusCode(), 0);
  const std::size_t dialogs = f.driver.dialogsRun.size();
  NestedStoreResults(1);
  NestedStoreResults(63);
  NestedStoreResults(-1);
  EXPECT_EQ(f.driver.dialogsRun.size(), dialogs) << "no store dialog was run";
  EXPECT_EQ(HostDataView(f.host.hostData()).dataChanged(), 0);
}

TEST(NestedStore, TheHostIsToldBeforeItsDataChangeWhenItAsks) {
  NestedFixture f;
  AddDesign(f);
  f.Create(0, "Y", "A\nB");
  f.host.SetHostState(23, 1);
  f.driver.Then(Tick({{0, ""}}));
  NestedStoreResults(0);
  ASSERT_EQ(f.host.commands().size(), 1u);
  EXPECT_EQ(f.host.commands()[0].message, 0x111u);
  EXPECT_EQ(f.host.commands()[0].command, 20);
}

TEST(NestedStore, AHundredThousandRowsAreStoredWhole) {
  NestedFixture f;
  AddDesign(f, 100000 / 9 + 1);
  f.Create(0, "Y", "A\nB");
  ASSERT_EQ(f.record(0).statusCode(), 0);
  ASSERT_GE(f.host.worksheet().rowCount(), 100000);
  f.driver.Then(Tick({{0, ""}, {1, ""}}));
  NestedStoreResults(0);
  const NestedResults results = f.Results(0);
  ASSERT_EQ(f.host.worksheet().columnCount(), 5);
  std::vector<double> components;
  components = results.varianceComponents;
  ExpectStored(f, 3, components);
  ExpectStored(f, 4, f.Cases(0).residuals);
}

TEST(NestedStore, RecomputeReadsTheWorksheetAsItIsNow) {
  NestedFixture f;
  AddDesign(f);
  f.Create(0, "Y", "A\nB");
  ASSERT_EQ(f.record(0).statusCode(), 0);
  // The worksheet is replaced by one of the same names where a single case is complete.
  f.host.worksheet().Clear();
  f.AddNumeric("Y", {3, kMissingValue, kMissingValue});
  f.AddNumeric("A", {1, 1, 2});
  f.AddText("B", {"u", "u", "v"});
  // The host has drawn every output since the set-up.
  for (int t = 0; t < 14; ++t) f.record(0).outputStale(t) = 0;
  const int reports = f.host.reportCount(0, 1);
  EXPECT_EQ(NestedRecompute(f.host.outputWindow(0), 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(f.record(0).statusCode(), string_ids::kTooFewCases);
  EXPECT_EQ(f.record(0).caseCount(), 3);
  EXPECT_NE(f.host.reportText(0, 1).find(LoadResString(string_ids::kTooFewCases)),
            std::string::npos);
  // Recompute redraws the report itself: its mark stays as the host left it, every other
  // output is out of date.
  EXPECT_EQ(f.host.reportCount(0, 1), reports + 1);
  EXPECT_EQ(f.record(0).outputStale(0), 0);
  for (int t = 1; t < 14; ++t) EXPECT_EQ(f.record(0).outputStale(t), 1) << "type " << t + 1;
}

}  // namespace
