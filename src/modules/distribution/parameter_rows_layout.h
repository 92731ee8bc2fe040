// The layout shared by the templates of the three parameter dialogs: five rows, each labelled
// with its number, of one field per parameter column under the column's label.
#pragma once

#include <vector>

#include "dialogs/dialog_template.h"
#include "modules/distribution/parameter_dialogs.h"

namespace parameter_rows_layout {

constexpr int kFirstColumnX = 40;
constexpr int kColumnWidth = 92;
constexpr int kColumnPitch = 98;
constexpr int kLabelY = 7;
constexpr int kFirstRowY = 28;
constexpr int kRowPitch = 18;

// The columns' labels (kUnnamed for a label the dialog never changes) and texts, then the five
// rows; the buttons in a column on the right.
inline std::vector<dialog_template::Control> Controls(
    const std::vector<int>& labelIds, const std::vector<dialog_template::Text>& labels) {
  using namespace dialog_template;
  std::vector<Control> controls;
  const int columns = static_cast<int>(labelIds.size());
  for (int c = 0; c < columns; ++c) {
    // Two lines, for the longest parameter names.
    controls.push_back({labelIds[c], Kind::kLabel, labels[c], kFirstColumnX + kColumnPitch * c,
                        kLabelY, kColumnWidth, 17});
  }
  static const char* const kRowTexts[kParameterRowCount] = {
      "Row &1:", "Row &2:", "Row &3:", "Row &4:", "Row &5:"};
  for (int r = 0; r < kParameterRowCount; ++r) {
    const int y = kFirstRowY + kRowPitch * r;
    controls.push_back({kUnnamed, Kind::kLabel, Literal(kRowTexts[r]), 7, y + 3, 30, 8});
    for (int c = 0; c < columns; ++c) {
      controls.push_back({kParameterControls[c][r],
                          Kind::kEdit,
                          {},
                          kFirstColumnX + kColumnPitch * c,
                          y,
                          kColumnWidth,
                          14});
    }
  }
  const int buttonsX = kFirstColumnX + kColumnPitch * columns + 1;
  controls.push_back(OkButton(buttonsX, kFirstRowY));
  controls.push_back(CancelButton(buttonsX, kFirstRowY + 17));
  controls.push_back(HelpButton(buttonsX, kFirstRowY + 34));
  return controls;
}

// The dialog's width and height for its number of columns.
constexpr int Width(int columns) {
  return kFirstColumnX + kColumnPitch * columns + 1 + dialog_template::kButtonWidth + 7;
}
constexpr int Height() {
  return kFirstRowY + kRowPitch * (kParameterRowCount - 1) + 14 + 7;
}

}  // namespace parameter_rows_layout
