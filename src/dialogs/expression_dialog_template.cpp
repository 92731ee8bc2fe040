// The expression dialog's template: the expression across the top, the keypad below it on the
// left, the function and variable lists on the right; Enter submits, Close ends the dialog.
#include <deque>
#include <string>

#include "dialogs/dialog_template.h"
#include "dialogs/expression_dialog.h"

namespace {

using namespace dialog_template;
using D = ExpressionDialog;

constexpr int kKeyWidth = 22;
constexpr int kKeyHeight = 14;
constexpr int kKeypadX = 7;
constexpr int kKeypadY = 40;

// The keypad in reading order, row by row: each key's button id, its column and its width in
// keys. Insert button k inserts ExpressionDialog::InsertText(k).
struct Key {
  int id;
  int column;
  int span;
};
constexpr int Insert(int k) {
  return D::kFirstInsertButton + k;
}
constexpr Key kKeypad[][5] = {
    {{Insert(0), 0, 1},
     {Insert(1), 1, 1},
     {Insert(2), 2, 1},
     {Insert(10), 3, 1},
     {Insert(11), 4, 1}},
    {{Insert(3), 0, 1},
     {Insert(4), 1, 1},
     {Insert(5), 2, 1},
     {Insert(12), 3, 1},
     {Insert(13), 4, 1}},
    {{Insert(6), 0, 1},
     {Insert(7), 1, 1},
     {Insert(8), 2, 1},
     {Insert(14), 3, 1},
     {Insert(15), 4, 1}},
    {{Insert(9), 0, 1},
     {D::kSeparatorButton, 1, 1},
     {D::kDeleteButton, 2, 1},
     {Insert(16), 3, 1},
     {Insert(17), 4, 1}},
    {{Insert(18), 0, 1},
     {Insert(19), 1, 1},
     {Insert(20), 2, 1},
     {Insert(21), 3, 1},
     {Insert(22), 4, 1}},
    {{Insert(23), 0, 2}, {Insert(24), 2, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
};

std::string KeyText(int id) {
  if (id == D::kSeparatorButton) return ".";
  if (id == D::kDeleteButton) return "&Del";
  std::string text;
  // An ampersand would mark a mnemonic: a key's text is shown as it is inserted.
  for (const char* c = D::InsertText(id - D::kFirstInsertButton); *c != '\0'; ++c) {
    if (*c == '&') text += '&';
    text += *c;
  }
  return text;
}

std::vector<Control> Controls() {
  // The key texts live as long as the template.
  static std::deque<std::string> texts;
  std::vector<Control> controls = {
      {kUnnamed, Kind::kLabel, Literal("E&xpression:"), 7, 7, 100, 8},
      {D::kExpressionEdit, Kind::kEdit, {}, 7, 18, 269, 14},
  };
  for (int row = 0; row < 6; ++row) {
    for (const Key& key : kKeypad[row]) {
      if (key.span == 0) continue;
      texts.push_back(KeyText(key.id));
      const int width = kKeyWidth * key.span + 2 * (key.span - 1);
      controls.push_back({key.id, Kind::kButton, Literal(texts.back().c_str()),
                          kKeypadX + 24 * key.column, kKeypadY + 17 * row, width, kKeyHeight});
    }
  }
  controls.push_back({kUnnamed, Kind::kLabel, Literal("&Functions:"), 134, 40, 68, 8});
  controls.push_back({D::kFunctionList, Kind::kListBox, {}, 134, 51, 68, 88});
  controls.push_back({kUnnamed, Kind::kLabel, Literal("&Variables:"), 208, 40, 68, 8});
  controls.push_back({D::kVariableList, Kind::kListBox, {}, 208, 51, 68, 88});
  controls.push_back({D::kSubmitButton, Kind::kDefaultButton, Literal("&Submit"), 118, 146,
                      kButtonWidth, kButtonHeight});
  controls.push_back(CancelButton(172, 146, "Close"));
  controls.push_back(HelpButton(226, 146));
  return controls;
}

const Template kTemplate{D::kTemplateId, Literal("Expression"), 283, 167, Controls(), __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
