// The sample size module's options dialog: the sidedness, the sizing goal and its values.
#pragma once

#include "dialogs/dialog_conventions.h"

class SampleSizeOptionsDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 701;
  static constexpr int kNewInstanceHelpTopic = 13047;
  static constexpr int kExistingInstanceHelpTopic = 13083;
  // Sidedness radio group: two-sided, lower, upper.
  static constexpr int kSidednessButtons[3] = {176, 177, 178};
  // Goal radio buttons, set by the dialog itself: absolute precision, relative precision, power,
  // given size.
  static constexpr int kGoalButtons[4] = {181, 182, 234, 235};
  static constexpr int kConfidenceEdit = 141;
  static constexpr int kAbsolutePrecisionEdit = 142;
  static constexpr int kRelativePrecisionEdit = 143;
  static constexpr int kPowerEdit = 144;
  static constexpr int kGivenSizeEdit = 145;
  static constexpr int kDifferenceEdit = 146;
  // The labels of the goals' fields, enabled with them.
  static constexpr int kAbsolutePrecisionLabel = 306;
  static constexpr int kRelativePrecisionLabel = 307;
  static constexpr int kRelativePrecisionUnit = 372;
  static constexpr int kPowerLabel = 373;
  static constexpr int kDifferenceLabel = 374;

  SampleSizeOptionsDialog();

  int relativeAllowed = 1;
  int sidedness = 0;
  int sizingGoal = 0;
  double confidencePercent = 95.0;
  double absolutePrecision = 0.0;
  double relativePrecisionPercent = 0.0;
  double powerPercent = 0.0;
  double difference = 0.0;
  // The difference's bounds that keep the alternative within the parameter's range: the
  // parameter's smallest value minus the stated one, and its largest minus the stated one. The
  // difference is a distance, checked against -differenceLow on the lower side and against
  // differenceHigh otherwise.
  double differenceLow = 0.0;
  double differenceHigh = 1.0;
  int givenSize = 0;
  int existingInstance = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
  void OnCommand(int controlId) override;

 private:
  void EnableGoalGroup(int goal, bool enable);
  void ExchangeDifference(platform::DataExchange& exchange);
  void CheckDifference(platform::DataExchange& exchange);
};
