// The sample size dialogs: their checks, the enabling of each kind's and goal's controls, and
// the values they hand back.
#include <gtest/gtest.h>

#include <string>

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
    ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
    EXPECT_EQ(dialog.sizingGoal, 2);
    EXPECT_EQ(dialog.sidedness, 1);
    EXPECT_TRUE(dialog.IsItemEnabled(146));
    EXPECT_TRUE(dialog.IsItemEnabled(374));
    EXPECT_FALSE(dialog.IsItemEnabled(142)) << "the previous goal's group is off";
    EXPECT_EQ(dialog.helpTopic(), SampleSizeOptionsDialog::kExistingInstanceHelpTopic);
  }
  struct Case {
    int control;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {{141, "95", true},   {141, "100", false},   {144, "0", false},
                        {143, "0", true},    {143, "100.5", false}, {146, "0.6", false},
                        {146, "-0.2", true}, {145, "-1", false},    {145, "9999999", true}};
  for (const Case& c : cases) {
    DriverScope scope;
    scope.driver.SetText(SampleSizeOptionsDialog::kTemplateId, c.control, c.text);
    SampleSizeOptionsDialog dialog;
    dialog.powerPercent = 90.0;
    dialog.differenceLow = -0.5;
    dialog.differenceHigh = 0.5;
    const int result = dialog.DoModal();
    EXPECT_EQ(result == platform::kIdOk, c.accepted) << c.control << " " << c.text;
    if (!c.accepted) {
      // The refusal names the control and the range it was refused by.
      const platform::Refusal& refusal = scope.driver.refusal();
      EXPECT_EQ(refusal.templateId, SampleSizeOptionsDialog::kTemplateId);
      EXPECT_EQ(refusal.controlId, c.control) << c.text;
      EXPECT_EQ(refusal.check.kind, platform::CheckKind::kRange) << c.control;
      EXPECT_EQ(refusal.text, c.text);
      EXPECT_NE(refusal.message.find("Enter a value from"), std::string::npos) << refusal.message;
    }
  }
}

}  // namespace
