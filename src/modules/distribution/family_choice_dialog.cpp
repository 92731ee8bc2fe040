#include "modules/distribution/family_choice_dialog.h"

#include <vector>

#include "common/resource_strings.h"

FamilyChoiceDialog::FamilyChoiceDialog(platform::WindowHandle parent)
    : ConventionalDialog(kTemplateId, kHelpTopic, parent) {
  std::vector<int> buttons;
  for (int i = 0; i < kFamilyChoiceCount; ++i) buttons.push_back(kFirstFamilyButton + i);
  DefineRadioGroup(kFirstFamilyButton, buttons);
}

bool FamilyChoiceDialog::OnInitDialog() {
  // Each button is labelled with its family's name.
  for (int i = 0; i < kFamilyChoiceCount; ++i) {
    SetItemText(kFirstFamilyButton + i, LoadResString(FamilyChoiceOf(i).nameStringId));
  }
  return ConventionalDialog::OnInitDialog();
}

void FamilyChoiceDialog::DoDataExchange(platform::DataExchange& exchange) {
  // A group with no button checked keeps the choice it opened with.
  int checked = familyChoice;
  platform::ExchangeRadio(exchange, kFirstFamilyButton, checked);
  if (FindFamilyChoice(checked) != nullptr) familyChoice = checked;
}
