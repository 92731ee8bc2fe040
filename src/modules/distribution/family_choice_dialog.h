// The family choice dialog: one radio button per distribution family, in FamilyChoice order.
#pragma once

#include "dialogs/dialog_conventions.h"
#include "modules/distribution/distribution_families.h"

class FamilyChoiceDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 702;
  static constexpr int kHelpTopic = 13009;
  static constexpr int kFirstFamilyButton = 176;  // the group holds 22 buttons from here on

  explicit FamilyChoiceDialog(platform::WindowHandle parent);

  FamilyChoice familyChoice = kDefaultFamilyChoice;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
};
