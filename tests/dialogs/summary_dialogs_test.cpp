// The summary data dialogs: the checks of each field whatever the kind, the enabling of each
// kind's fields, the level dialog's switch and the tolerance dialog's help.
#include <gtest/gtest.h>

#include <string>

#include "common/resource_strings.h"

#include "dialogs/level_dialog.h"
#include "dialogs/one_sample_dialog.h"
#include "dialogs/tolerance_dialog.h"
#include "dialogs/two_sample_dialog.h"
#include "platform/answering_driver.h"
#include "platform/application.h"
#include "platform/modal_driver.h"
#include "support/scripted_driver.h"

namespace {

struct DriverScope {
  platform::AnsweringDriver driver{platform::kIdOk};
  platform::ScopedModalDriver install{&driver};
};

TEST(SummaryDialogs, OneSampleChecksEveryFieldWhateverTheKind) {
  struct Case {
    int kind;
    int control;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {2, 141, "0.5", true}, {2, 141, "1.5", false},    {0, 141, "-3", true},
      {1, 141, "-3", false}, {3, 141, "0", true},       {0, 144, "0", false},
      {2, 144, "0", false},  {0, 143, "1", false},      {0, 145, "0", false},
      {1, 146, "0", false},  {3, 144, "9999999", true}, {0, 144, "10000000", false},
  };
  for (const Case& c : cases) {
    DriverScope scope;
    scope.driver.SetText(OneSampleDialog::kTemplateId, c.control, c.text);
    OneSampleDialog dialog;
    dialog.summaryKind = c.kind;
    EXPECT_EQ(dialog.DoModal() == platform::kIdOk, c.accepted)
        << c.kind << " " << c.control << " " << c.text;
  }
  // The constructor's values of the kinds not chosen pass their checks as they are.
  DriverScope scope;
  OneSampleDialog dialog;
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
}

TEST(SummaryDialogs, OneSampleEnablesTheFieldsOfTheKind) {
  // Label and field pairs by kind: reference, mean, proportion, count, sd, Poisson.
  const int edits[] = {141, 142, 143, 144, 145, 146};
  const int labels[] = {306, 307, 372, 373, 374, 443};
  const bool enabled[4][6] = {{true, true, false, true, true, false},
                              {true, false, false, true, true, false},
                              {true, false, true, true, false, false},
                              {true, false, false, true, false, true}};
  for (int kind = 0; kind < 4; ++kind) {
    for (const bool byClick : {false, true}) {
      DriverScope scope;
      if (byClick)
        scope.driver.PressCommand(OneSampleDialog::kTemplateId, 176 + (kind == 3 ? 5 : kind));
      OneSampleDialog dialog;
      dialog.summaryKind = byClick ? (kind + 1) % 4 : kind;
      ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
      EXPECT_EQ(dialog.summaryKind, kind);
      for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog.IsItemEnabled(edits[i]), enabled[kind][i]) << kind << " " << edits[i];
        EXPECT_EQ(dialog.IsItemEnabled(labels[i]), enabled[kind][i]) << kind << " " << labels[i];
      }
    }
  }
}

TEST(SummaryDialogs, TwoSampleChecksEveryFieldWhateverTheKind) {
  struct Case {
    int kind;
    int control;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {0, 141, "-3", true},  {1, 141, "-3", false},     {2, 141, "1.5", false},
      {2, 141, "1", true},   {3, 141, "0", true},       {0, 142, "-7", true},
      {0, 694, "-7", true},  {0, 143, "0", false},      {2, 695, "0", false},
      {0, 144, "1", false},  {1, 696, "0", false},      {0, 145, "0", false},
      {2, 697, "-1", false}, {3, 697, "2.5", true},     {1, 146, "0", false},
      {3, 698, "0", false},  {0, 698, "9999999", true}, {0, 146, "10000000", false},
  };
  for (const Case& c : cases) {
    DriverScope scope;
    scope.driver.SetText(TwoSampleDialog::kTemplateId, c.control, c.text);
    TwoSampleDialog dialog;
    dialog.summaryKind = c.kind;
    EXPECT_EQ(dialog.DoModal() == platform::kIdOk, c.accepted)
        << c.kind << " " << c.control << " " << c.text;
  }
  // The constructor's values of the kinds not chosen pass their checks as they are.
  for (int kind = 0; kind < 4; ++kind) {
    DriverScope scope;
    TwoSampleDialog dialog;
    dialog.summaryKind = kind;
    EXPECT_EQ(dialog.DoModal(), platform::kIdOk) << kind;
  }
}

TEST(SummaryDialogs, TwoSampleKindRuleSetsTextReferenceAndRows) {
  // Rows by kind: mean, sd, proportion, Poisson, count; each two labels and two fields.
  const int rows[5][4] = {{306, 689, 142, 694},
                          {307, 690, 143, 695},
                          {372, 691, 144, 696},
                          {373, 692, 145, 697},
                          {374, 693, 146, 698}};
  const bool enabled[4][5] = {{true, true, false, false, true},
                              {false, true, false, false, true},
                              {false, false, true, false, true},
                              {false, false, false, true, true}};
  for (int kind = 0; kind < 4; ++kind) {
    for (const bool byClick : {false, true}) {
      DriverScope scope;
      if (byClick)
        scope.driver.PressCommand(TwoSampleDialog::kTemplateId, 176 + (kind == 3 ? 5 : kind));
      TwoSampleDialog dialog;
      dialog.summaryKind = byClick ? (kind + 1) % 4 : kind;
      dialog.referenceValue = 0.25;  // replaced by the kind rule
      ASSERT_EQ(dialog.DoModal(), platform::kIdOk) << kind;
      EXPECT_EQ(dialog.summaryKind, kind);
      EXPECT_EQ(dialog.GetItemText(TwoSampleDialog::kKindText), LoadResString(9760 + kind));
      EXPECT_EQ(dialog.GetItemText(TwoSampleDialog::kReferenceEdit), kind == 1 ? "1" : "0");
      EXPECT_EQ(dialog.referenceValue, kind == 1 ? 1.0 : 0.0);
      for (int r = 0; r < 5; ++r) {
        for (const int id : rows[r])
          EXPECT_EQ(dialog.IsItemEnabled(id), enabled[kind][r]) << kind << " " << id;
      }
    }
  }
  // Switching to kind 1 and back to kind 0 shows 1, then 0 again.
  testing_support::ScriptedDriver driver;
  driver.Then([](platform::Dialog& d) {
    d.PressButton(177);
    EXPECT_EQ(d.GetItemText(TwoSampleDialog::kReferenceEdit), "1");
    d.PressButton(176);
    EXPECT_EQ(d.GetItemText(TwoSampleDialog::kReferenceEdit), "0");
    d.PressButton(platform::kIdOk);
  });
  TwoSampleDialog dialog;
  ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(dialog.summaryKind, 0);
}

TEST(SummaryDialogs, LevelPercentAndTheAllowedSwitch) {
  const struct {
    std::string text;
    bool accepted;
  } cases[] = {{"50", true}, {"0", true}, {"100", true}, {"100.5", false}, {"-1", false}};
  for (const auto& c : cases) {
    DriverScope scope;
    scope.driver.SetText(LevelDialog::kTemplateId, LevelDialog::kPercentEdit, c.text);
    LevelDialog dialog;
    EXPECT_EQ(dialog.DoModal() == platform::kIdOk, c.accepted) << c.text;
  }
  for (const int allowed : {0, 1}) {
    DriverScope scope;
    LevelDialog dialog;
    dialog.levelFlagAllowed = allowed;
    dialog.levelFlag = 1;
    ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
    EXPECT_EQ(dialog.IsItemEnabled(LevelDialog::kFlagCheck), allowed != 0);
    EXPECT_EQ(dialog.levelFlag, 1) << "a disabled switch keeps its state";
    EXPECT_EQ(platform::CurrentHelpTopic(), 0);
  }
}

TEST(SummaryDialogs, ToleranceRefusesZeroAndHasNoHelp) {
  for (const int control : {ToleranceDialog::kFirstEdit, ToleranceDialog::kSecondEdit}) {
    DriverScope scope;
    scope.driver.SetText(ToleranceDialog::kTemplateId, control, "0");
    ToleranceDialog dialog;
    EXPECT_EQ(dialog.DoModal(), platform::kIdCancel) << control;
  }
  testing_support::ScriptedDriver driver;
  driver.Then([](platform::Dialog& d) {
    d.PressButton(platform::kIdHelp);
    d.PressButton(platform::kIdOk);
  });
  ToleranceDialog dialog;
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
  ASSERT_EQ(driver.messages.size(), 1u);
  EXPECT_EQ(driver.messages[0], "There is no help for this dialog.");
  EXPECT_TRUE(driver.helpOpened.empty());
}

}  // namespace
