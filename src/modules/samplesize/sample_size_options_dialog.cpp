#include "modules/samplesize/sample_size_options_dialog.h"

#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "modules/samplesize/string_ids.h"
#include "platform/modal_driver.h"

namespace {

using D = SampleSizeOptionsDialog;

// Refuses the last control's value by a rule of this dialog's own, with its message `rule`
// (subject: the bound the message quotes, if any).
void Refuse(platform::DataExchange& exchange, int rule, const std::string& message,
            const std::string& subject = std::string()) {
  platform::ShowMessageBox(message, platform::MessageKind::kInformation);
  exchange.Fail(exchange.lastControl(), platform::Check::Rule(rule, subject));
}

// Refuses a value of the chosen goal that is not above 0, with the message `rule`.
void CheckAboveZero(platform::DataExchange& exchange, double value, int rule) {
  if (exchange.failed() || !exchange.saving() || value > 0.0) return;
  Refuse(exchange, rule, LoadResString(rule));
}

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
      // The difference, left blank or not, asks for the power at the given size.
      EnableGroup(dialog, {D::kGivenSizeEdit, D::kDifferenceLabel, D::kDifferenceEdit}, enable);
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
  ExchangeDifference(exchange);
  platform::ExchangeInt(exchange, kGivenSizeEdit, givenSize);
  exchange.setLastControl(kAbsolutePrecisionEdit);
  if (sizingGoal == 0) {
    CheckAboveZero(exchange, absolutePrecision, string_ids::kPrecisionNotPositive);
  }
  exchange.setLastControl(kRelativePrecisionEdit);
  CheckRealRange(exchange, relativePrecisionPercent, kPercentageRange.minimum,
                 kPercentageRange.maximum);
  if (sizingGoal == 1) {
    CheckAboveZero(exchange, relativePrecisionPercent, string_ids::kRelativePrecisionNotPositive);
  }
  exchange.setLastControl(kPowerEdit);
  CheckRealRange(exchange, powerPercent, kLevelPercentRange.minimum, kLevelPercentRange.maximum);
  exchange.setLastControl(kDifferenceEdit);
  CheckDifference(exchange);
  exchange.setLastControl(kConfidenceEdit);
  CheckRealRange(exchange, confidencePercent, kLevelPercentRange.minimum,
                 kLevelPercentRange.maximum);
  exchange.setLastControl(kGivenSizeEdit);
  CheckIntRange(exchange, givenSize, kCountOrZeroRange.minimum, kCountOrZeroRange.maximum);
}

// The difference is required for the power goal; for a given size it may be left blank (no
// power is asked then) and reads as the missing value.
void SampleSizeOptionsDialog::ExchangeDifference(platform::DataExchange& exchange) {
  if (exchange.failed()) return;
  const bool optional = sizingGoal == 3;
  if (optional && !exchange.saving() && difference == kMissingValue) return;
  if (optional && exchange.saving() && EditLineLength(kDifferenceEdit) < 1) {
    difference = kMissingValue;
    return;
  }
  platform::ExchangeReal(exchange, kDifferenceEdit, difference);
}

// The difference is a distance from the stated value, on the side chosen: above 0, and small
// enough that the alternative stays within the parameter's range (differenceHigh above it,
// -differenceLow below it). Only the goals that use it check it.
void SampleSizeOptionsDialog::CheckDifference(platform::DataExchange& exchange) {
  if (exchange.failed() || !exchange.saving()) return;
  if (sizingGoal != 2 && (sizingGoal != 3 || difference == kMissingValue)) return;
  const double largest = sidedness == 1 ? -differenceLow : differenceHigh;
  if (difference > 0.0 && difference <= largest) return;
  const std::string bound = platform::FormatExchangeReal(largest);
  Refuse(exchange, string_ids::kDifferenceOutOfRange,
         FormatResString(string_ids::kDifferenceOutOfRange, bound.c_str()), bound);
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
