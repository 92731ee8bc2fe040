// The store dialog's template: twelve rows of a check box (its caption set by the module) and
// the target column's name, the buttons in a column on the right. Rows beyond those the module
// uses are hidden when the dialog opens.
#include "dialogs/dialog_template.h"
#include "dialogs/store_columns_dialog.h"

namespace {

using namespace dialog_template;
using D = StoreColumnsDialog;

constexpr int kFirstRowY = 20;
constexpr int kRowPitch = 17;

std::vector<Control> Controls() {
  std::vector<Control> controls = {
      {kUnnamed, Kind::kLabel, Literal("Store"), 7, 7, 100, 8},
      {kUnnamed, Kind::kLabel, Literal("in the column"), 160, 7, 70, 8},
  };
  static const char* const kRowTexts[D::kMaxRows] = {
      "Result 1", "Result 2", "Result 3", "Result 4",  "Result 5",  "Result 6",
      "Result 7", "Result 8", "Result 9", "Result 10", "Result 11", "Result 12"};
  for (int row = 0; row < D::kMaxRows; ++row) {
    const int y = kFirstRowY + kRowPitch * row;
    controls.push_back(
        {D::kCheckBoxes[row], Kind::kCheckBox, Literal(kRowTexts[row]), 7, y + 2, 148, 10});
    controls.push_back({D::kNameEdits[row], Kind::kEdit, {}, 160, y, 70, 14});
  }
  controls.push_back(OkButton(240, 20));
  controls.push_back(CancelButton(240, 37));
  controls.push_back(HelpButton(240, 54));
  return controls;
}

const Template kTemplate{D::kTemplateId,
                         Literal("Store results in the worksheet"),
                         297,
                         kFirstRowY + kRowPitch*(D::kMaxRows - 1) + 14 + 7,
                         Controls(),
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
