// The option dialogs of the distribution module's outputs 2 to 4: five values at which the
// distributions are evaluated, five probabilities in percent at which they are inverted, and the
// number of points of the table.
#pragma once

#include "dialogs/dialog_conventions.h"

// Five numbers, the first required and the others optional (blank is the missing value): values
// of x (any number) or probabilities in percent (strictly between 0 and 100).
class FiveNumbersDialog : public ConventionalDialog {
 public:
  static constexpr int kValuesTemplateId = 730;
  static constexpr int kPercentsTemplateId = 731;
  static constexpr int kCount = 5;
  static constexpr int kNumberControls[kCount] = {141, 142, 143, 144, 145};

  enum class Kind { kValues, kPercents };
  FiveNumbersDialog(Kind kind, platform::WindowHandle parent);

  double numbers[kCount] = {};

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;

 private:
  Kind kind_;
};

// A count from 2 to the maximum it is handed.
class PointCountDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 732;
  static constexpr int kCountControl = 141;

  explicit PointCountDialog(platform::WindowHandle parent);

  int count = 100;
  int maximum = 100000;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
};
