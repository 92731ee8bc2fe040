// The variable selection dialog's template: the worksheet's columns on the left, the four fields
// with their markers on the right, the buttons below.
#include "dialogs/dialog_template.h"
#include "dialogs/variable_selection_dialog.h"

namespace {

using namespace dialog_template;
using D = VariableSelectionDialog;

constexpr int kFirstFieldY = 18;
// The fields start at 18, 38, 58 and 78, each 14 high with 6 free below.
constexpr int kFieldPitch = 20;

std::vector<Control> Controls() {
  std::vector<Control> controls = {
      {kUnnamed, Kind::kLabel, Literal("&Columns:"), 7, 7, 90, 8},
      {D::kColumnList, Kind::kSortedListBox, {}, 7, 18, 90, 110},
      {D::kSortedCheck, Kind::kManualCheckBox, Literal("&Sorted"), 7, 132, 90, 10},
      {kUnnamed, Kind::kLabel, Literal("Fields (the marked one takes the column):"), 106, 7, 152,
       8},
  };
  static const char* const kFieldTexts[D::kFieldCount] = {
      "Field &1:", "Field &2:", "Field &3:", "Field &4:"};
  for (int field = 0; field < D::kFieldCount; ++field) {
    const int y = kFirstFieldY + kFieldPitch * field;
    // The offsets centre the lower controls on the field, 14 high: (14 - 12) / 2 = 1 for the
    // marker and (14 - 8) / 2 = 3 for the label. The label is added directly before its edit box
    // so that its & digit leads there.
    controls.push_back({D::kMarkers[field], Kind::kPictureButton, {}, 106, y + 1, 12, 12});
    controls.push_back({kUnnamed, Kind::kLabel, Literal(kFieldTexts[field]), 122, y + 3, 34, 8});
    controls.push_back({D::kFieldEdits[field], Kind::kEdit, {}, 158, y, 100, 14});
  }
  // Gives 18 + 20 * 4 + 2 = 100, which is 8 below the end of the last field at 92, and follows
  // kFieldCount if that changes. The OK row at 150 is fixed and does not follow.
  const int buttonsY = kFirstFieldY + kFieldPitch * D::kFieldCount + 2;
  controls.push_back(
      {D::kEditButton, Kind::kButton, Literal("&Edit name..."), 158, buttonsY, 56, 14});
  controls.push_back({D::kCutButton, Kind::kButton, Literal("C&ut"), 218, buttonsY, 40, 14});
  controls.push_back(OkButton(100, 150));
  controls.push_back(CancelButton(154, 150));
  controls.push_back(HelpButton(208, 150));
  return controls;
}

const Template kTemplate{D::kTemplateId, Literal("Select variables"), 265, 171, Controls(),
                         __FILE__};
// Stays below kTemplate, which must be built first.
const Registration kRegistration(kTemplate);

}  // namespace
