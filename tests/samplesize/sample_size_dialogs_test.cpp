// The sample size dialogs: their checks, the enabling of each kind's and goal's controls, and
// the values they hand back.
#include <gtest/gtest.h>

#include <string>

#include "common/missing_value.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"
#include "platform/answering_driver.h"
#include "platform/application.h"
#include "platform/modal_driver.h"

namespace {

struct DriverScope {
  platform::AnsweringDriver driver{platform::kIdOk};
  platform::ScopedModalDriver install{&driver};
};

TEST(SampleSizeDialogs, ParameterDialogChecksAndEnablesTheChosenKind) {
  struct Case {
    int control;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {{143, "0.5", true},   {143, "1", false}, {143, "0", false},
                        {141, "-12.5", true}, {141, "0", true},  {142, "0", false},
                        {144, "1e-10", true}, {144, "-1", false}};
  for (const Case& c : cases) {
    DriverScope scope;
    scope.driver.SetText(SampleSizeParameterDialog::kTemplateId, c.control, c.text);
    SampleSizeParameterDialog dialog;
    dialog.standardDeviation = 1.0;
    dialog.proportion = 0.5;
    dialog.poissonMean = 1.0;
    const int result = dialog.DoModal();
    EXPECT_EQ(result == platform::kIdOk, c.accepted) << c.control << " " << c.text;
  }
  DriverScope scope;
  scope.driver.PressCommand(SampleSizeParameterDialog::kTemplateId, 178);
  SampleSizeParameterDialog dialog;
  dialog.standardDeviation = 1.0;
  dialog.proportion = 0.25;
  dialog.poissonMean = 1.0;
  ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(dialog.parameterKind, 2);
  EXPECT_TRUE(dialog.IsItemEnabled(143));
  EXPECT_TRUE(dialog.IsItemEnabled(372));
  EXPECT_FALSE(dialog.IsItemEnabled(141));
  EXPECT_FALSE(dialog.IsItemEnabled(307));
}

TEST(SampleSizeDialogs, OptionsDialogGoalGroupsAndChecks) {
  {
    DriverScope scope;
    SampleSizeOptionsDialog dialog;
    dialog.relativeAllowed = 0;
    dialog.sizingGoal = 1;
    dialog.relativePrecisionPercent = 10.0;
    dialog.powerPercent = 90.0;
    dialog.givenSize = 30;
    ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
    EXPECT_FALSE(dialog.IsItemEnabled(182)) << "relative precision not allowed";
    EXPECT_TRUE(dialog.IsItemEnabled(143)) << "but a stored goal 1 shows its group";
    EXPECT_FALSE(dialog.IsItemEnabled(142));
    EXPECT_EQ(dialog.helpTopic(), SampleSizeOptionsDialog::kNewInstanceHelpTopic);
  }
  {
    DriverScope scope;
    const int id = SampleSizeOptionsDialog::kTemplateId;
    scope.driver.PressCommand(id, 177);
    scope.driver.PressCommand(id, 234);
    SampleSizeOptionsDialog dialog;
    dialog.existingInstance = 1;
    dialog.powerPercent = 90.0;
    dialog.difference = 0.2;
    dialog.differenceLow = -1.0;
    ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
    EXPECT_EQ(dialog.sizingGoal, 2);
    EXPECT_EQ(dialog.sidedness, 1);
    EXPECT_TRUE(dialog.IsItemEnabled(146));
    EXPECT_TRUE(dialog.IsItemEnabled(374));
    EXPECT_FALSE(dialog.IsItemEnabled(142)) << "the previous goal's group is off";
    EXPECT_EQ(dialog.helpTopic(), SampleSizeOptionsDialog::kExistingInstanceHelpTopic);
  }
}

// Each goal checks its own value: a half-width, relative half-width or difference at or below 0
// is refused when its goal is chosen, and only then. The difference is a distance whose bound is
// the side's: -differenceLow below the stated value, differenceHigh above it. With a given size
// it may be left blank (no power asked).
TEST(SampleSizeDialogs, OptionsDialogChecksTheChosenGoalsValue) {
  struct Case {
    int goal;
    int side;
    int control;
    std::string text;
    bool accepted;
  };
  const int precision = SampleSizeOptionsDialog::kAbsolutePrecisionEdit;
  const int relative = SampleSizeOptionsDialog::kRelativePrecisionEdit;
  const int difference = SampleSizeOptionsDialog::kDifferenceEdit;
  const Case cases[] = {
      {0, 0, 141, "95", true},          {0, 0, 141, "100", false},
      {0, 0, 144, "0", false},          {0, 0, precision, "0", false},
      {1, 0, precision, "0", true},     {1, 0, relative, "0", false},
      {0, 0, relative, "0", true},      {0, 0, relative, "100.5", false},
      {2, 0, difference, "0", false},   {2, 1, difference, "-0.2", false},
      {2, 0, difference, "0.4", true},  {2, 2, difference, "0.45", false},
      {2, 1, difference, "0.45", true}, {0, 0, difference, "-3", true},
      {3, 0, difference, "", true},     {3, 0, difference, "-1", false},
      {2, 0, difference, "", false},    {3, 0, 145, "-1", false},
      {3, 0, 145, "9999999", true},
  };
  for (const Case& c : cases) {
    DriverScope scope;
    const int id = SampleSizeOptionsDialog::kTemplateId;
    scope.driver.PressCommand(id, SampleSizeOptionsDialog::kSidednessButtons[c.side]);
    scope.driver.PressCommand(id, SampleSizeOptionsDialog::kGoalButtons[c.goal]);
    scope.driver.SetText(id, c.control, c.text);
    SampleSizeOptionsDialog dialog;
    dialog.powerPercent = 90.0;
    dialog.absolutePrecision = 1.0;
    dialog.relativePrecisionPercent = 10.0;
    dialog.difference = 0.1;
    dialog.differenceLow = -0.5;  // the alternative stays above p0 - 0.5 ...
    dialog.differenceHigh = 0.4;  // ... and below p0 + 0.4
    const int result = dialog.DoModal();
    EXPECT_EQ(result == platform::kIdOk, c.accepted)
        << "goal " << c.goal << " side " << c.side << " control " << c.control << " " << c.text;
    if (!c.accepted) {
      // The refusal names the control: a range check, or the dialog's own rule of a value
      // above 0.
      const platform::Refusal& refusal = scope.driver.refusal();
      EXPECT_EQ(refusal.templateId, SampleSizeOptionsDialog::kTemplateId);
      EXPECT_EQ(refusal.controlId, c.control) << c.text;
      EXPECT_TRUE(refusal.refused());
      EXPECT_EQ(refusal.text, c.text);
    } else if (c.goal == 3 && c.control == difference && c.text.empty()) {
      EXPECT_EQ(dialog.difference, kMissingValue);
      EXPECT_TRUE(dialog.IsItemEnabled(difference)) << "a given size asks for a power too";
    }
  }
}

}  // namespace
