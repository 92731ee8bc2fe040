// The tolerance dialog: two small positive numbers. It has no help topic.
#pragma once

#include "dialogs/dialog_conventions.h"

class ToleranceDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 699;
  static constexpr int kFirstEdit = 141;
  static constexpr int kSecondEdit = 142;

  ToleranceDialog();

  double firstTolerance = 0.0001;
  double secondTolerance = 0.0001;

 protected:
  void DoDataExchange(platform::DataExchange& exchange) override;
};
