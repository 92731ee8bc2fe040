// The case count module's set-up dialog: the column whose values are counted. A blank column is
// refused with the module's own message.
#pragma once

#include <string>

#include "dialogs/dialog_conventions.h"

class CaseCountColumnDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 9001;
  static constexpr int kColumnEdit = 100;

  CaseCountColumnDialog();
  std::string columnText;

 protected:
  void DoDataExchange(platform::DataExchange& exchange) override;
};
