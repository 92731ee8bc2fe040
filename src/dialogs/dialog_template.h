// A dialog's template as data: its number, caption and size, and one row per control (the
// control's id, taken from the dialog class's own constants, its kind, its text and its place,
// in dialog units, in tab order). Each table sits beside its dialog class in a file named
// NAME_template.cpp; the dialog resource (NAME.rc, beside it) is generated from the table by
// scripts/make-dialog-templates.sh and compiled into the Windows DLL, and a test fails while a
// committed resource differs from its table. So a control id cannot disagree between a
// template and its class.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dialog_template {

enum class Kind {
  kLabel,           // static text; a mnemonic in it moves the focus to the next control
  kGroupBox,        // a frame with a title around related controls
  kEdit,            // one line of text
  kMultilineEdit,   // several lines, Enter breaks a line
  kCheckBox,        // a check box that checks itself when clicked
  kManualCheckBox,  // a check box that its dialog checks
  kFirstRadio,      // the first radio button of a group that checks itself
  kRadio,           // a further radio button of that group
  kManualRadio,     // a radio button that its dialog checks, reached by the tab key of its own
  kButton,          // a push button
  kDefaultButton,   // the push button that Enter presses
  kListBox,         // a list in the order its entries are added or inserted
  kSortedListBox,   // a list that keeps its entries sorted as they are added
  kPictureButton,   // a push button that shows pictures (drawn by the platform layer)
};

// A text given in the table or by its number in the string table.
struct Text {
  const char* literal = nullptr;
  int stringId = 0;
};
constexpr Text Literal(const char* text) {
  return Text{text, 0};
}
constexpr Text FromString(int stringId) {
  return Text{nullptr, stringId};
}

// Id of a label that the dialog never addresses.
constexpr int kUnnamed = -1;

struct Control {
  int id;
  Kind kind;
  Text text;
  int x;
  int y;
  int width;
  int height;
};

struct Template {
  int templateId;
  Text caption;
  int width;
  int height;
  std::vector<Control> controls;  // in tab order
  // The table's own source file (__FILE__): its resource script sits beside it.
  const char* sourceFile;
};

// The buttons of every dialog, of the standard size: OK (the default button), Cancel and Help.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
Control OkButton(int x, int y);
Control CancelButton(int x, int y, const char* text = "Cancel");
Control HelpButton(int x, int y);

// Adds a template to the list of the library's templates (a static object of each table file).
class Registration {
 public:
  explicit Registration(const Template& dialog);
};

// Every registered template, by template number.
std::vector<const Template*> AllTemplates();
const Template* FindTemplate(int templateId);

// True for a template of the library's own dialogs (its table in src/), false for one of a
// module built for the tests only.
bool IsLibraryTemplate(const Template& dialog);

// The text a Text stands for.
std::string Resolve(const Text& text);

}  // namespace dialog_template
