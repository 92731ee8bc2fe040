#include "dialogs/level_dialog.h"

LevelDialog::LevelDialog() : ConventionalDialog(kTemplateId, kHelpTopic) {
  DefineRadioGroup(kChoiceButtons[0], {kChoiceButtons[0], kChoiceButtons[1]});
}

bool LevelDialog::OnInitDialog() {
  ConventionalDialog::OnInitDialog();
  // A disabled switch keeps its state.
  EnableItem(kFlagCheck, levelFlagAllowed != 0);
  return true;
}

void LevelDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeRadio(exchange, kChoiceButtons[0], levelChoice);
  platform::ExchangeReal(exchange, kPercentEdit, levelPercent);
  platform::ExchangeCheck(exchange, kFlagCheck, levelFlag);
  exchange.setLastControl(kPercentEdit);
  CheckRealRange(exchange, levelPercent, kPercentageRange.minimum, kPercentageRange.maximum);
}
