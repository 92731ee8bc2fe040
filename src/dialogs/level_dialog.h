// The level dialog: a choice, a percentage and a switch that the caller may allow or not.
#pragma once

#include "dialogs/dialog_conventions.h"

class LevelDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 688;
  static constexpr int kHelpTopic = 13064;
  static constexpr int kChoiceButtons[2] = {176, 177};
  static constexpr int kPercentEdit = 141;
  static constexpr int kFlagCheck = 107;

  LevelDialog();

  int levelChoice = 0;
  double levelPercent = 5.0;
  int levelFlag = 1;
  // Nonzero: the switch can be changed (the caller sets it).
  int levelFlagAllowed = 1;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
};
