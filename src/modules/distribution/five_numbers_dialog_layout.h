// The layout shared by the templates of the two five-number dialogs: a heading, five numbered
// fields, the buttons in a column on the right.
#pragma once

#include <vector>

#include "dialogs/dialog_template.h"
#include "modules/distribution/option_values_dialogs.h"

namespace five_numbers_layout {

inline std::vector<dialog_template::Control> Controls(const char* heading) {
  using namespace dialog_template;
  std::vector<Control> controls = {
      {kUnnamed, Kind::kLabel, Literal(heading), 7, 7, 130, 8},
  };
  static const char* const kTexts[FiveNumbersDialog::kCount] = {"&1:", "&2:", "&3:", "&4:", "&5:"};
  for (int i = 0; i < FiveNumbersDialog::kCount; ++i) {
    controls.push_back({kUnnamed, Kind::kLabel, Literal(kTexts[i]), 7, 23 + 18 * i, 14, 8});
    controls.push_back(
        {FiveNumbersDialog::kNumberControls[i], Kind::kEdit, {}, 24, 20 + 18 * i, 70, 14});
  }
  controls.push_back(OkButton(144, 20));
  controls.push_back(CancelButton(144, 37));
  controls.push_back(HelpButton(144, 54));
  return controls;
}

constexpr int kWidth = 201;
constexpr int kHeight = 20 + 18 * 4 + 14 + 7;

}  // namespace five_numbers_layout
