#include "modules/samplesize/sample_size_options_dialog.h"

namespace {

using D = SampleSizeOptionsDialog;

// The controls enabled together with each goal.
void GoalGroup(platform::Dialog& dialog, int goal, bool enable) {
  switch (goal) {
    case 0:
      EnableGroup(dialog, {D::kAbsolutePrecisionLabel, D::kAbsolutePrecisionEdit}, enable);
      break;
    case 1:
      EnableGroup(
          dialog,
          {D::kRelativePrecisionLabel, D::kRelativePrecisionEdit, D::kRelativePrecisionUnit},
          enable);
      break;
    case 2:
      EnableGroup(dialog, {D::kPowerLabel, D::kPowerEdit, D::kDifferenceLabel, D::kDifferenceEdit},
                  enable);
      break;
    case 3:
      EnableGroup(dialog, {D::kGivenSizeEdit}, enable);
      break;
    default:
      break;
  }
}

}  // namespace

SampleSizeOptionsDialog::SampleSizeOptionsDialog()
    : ConventionalDialog(kTemplateId, kNewInstanceHelpTopic) {
  DefineRadioGroup(kSidednessButtons[0],
                   {kSidednessButtons[0], kSidednessButtons[1], kSidednessButtons[2]});
}

void SampleSizeOptionsDialog::EnableGoalGroup(int goal, bool enable) {
  GoalGroup(*this, goal, enable);
}

bool SampleSizeOptionsDialog::OnInitDialog() {
  setHelpTopic(existingInstance != 0 ? kExistingInstanceHelpTopic : kNewInstanceHelpTopic);
  ConventionalDialog::OnInitDialog();
  for (int goal = 0; goal < 4; ++goal) EnableGoalGroup(goal, false);
  EnableItem(kGoalButtons[1], relativeAllowed != 0);
  if (sizingGoal < 0 || sizingGoal > 3) return false;
  EnableGoalGroup(sizingGoal, true);
  CheckButton(kGoalButtons[sizingGoal], 1);
  SetFocusItem(kGoalButtons[sizingGoal]);
  return false;
}

void SampleSizeOptionsDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeRadio(exchange, kSidednessButtons[0], sidedness);
  platform::ExchangeReal(exchange, kConfidenceEdit, confidencePercent);
  platform::ExchangeReal(exchange, kAbsolutePrecisionEdit, absolutePrecision);
  platform::ExchangeReal(exchange, kRelativePrecisionEdit, relativePrecisionPercent);
  platform::ExchangeReal(exchange, kPowerEdit, powerPercent);
  platform::ExchangeReal(exchange, kDifferenceEdit, difference);
  platform::ExchangeInt(exchange, kGivenSizeEdit, givenSize);
  exchange.setLastControl(kRelativePrecisionEdit);
  CheckRealRange(exchange, relativePrecisionPercent, kPercentageRange.minimum,
                 kPercentageRange.maximum);
  exchange.setLastControl(kPowerEdit);
  CheckRealRange(exchange, powerPercent, kLevelPercentRange.minimum, kLevelPercentRange.maximum);
  exchange.setLastControl(kDifferenceEdit);
  CheckRealRange(exchange, difference, differenceLow, differenceHigh);
  exchange.setLastControl(kConfidenceEdit);
  CheckRealRange(exchange, confidencePercent, kLevelPercentRange.minimum,
                 kLevelPercentRange.maximum);
  exchange.setLastControl(kGivenSizeEdit);
  CheckIntRange(exchange, givenSize, kCountOrZeroRange.minimum, kCountOrZeroRange.maximum);
}

// A goal's radio button: the previous goal's group off, the new one's on; a sidedness button
// checks itself alone.
void SampleSizeOptionsDialog::OnCommand(int controlId) {
  for (int goal = 0; goal < 4; ++goal) {
    if (controlId != kGoalButtons[goal]) continue;
    if (!IsItemEnabled(controlId)) return;
    EnableGoalGroup(sizingGoal, false);
    for (int other = 0; other < 4; ++other) CheckButton(kGoalButtons[other], other == goal ? 1 : 0);
    sizingGoal = goal;
    EnableGoalGroup(goal, true);
    return;
  }
  for (int side = 0; side < 3; ++side) {
    if (controlId != kSidednessButtons[side]) continue;
    for (int other = 0; other < 3; ++other)
      CheckButton(kSidednessButtons[other], other == side ? 1 : 0);
    return;
  }
}
