// The expression dialog: the user composes a formula over the host's variables with the edit
// box, a keypad of insert buttons and the function and variable lists, and submits it to the
// host, which evaluates it. Every button works on the edit box's caret or selection and gives
// the focus back to the edit box. Submitting leaves the dialog open.
#pragma once

#include <string>

#include "dialogs/dialog_conventions.h"

class ExpressionDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 740;
  static constexpr int kHelpTopic = 6535;
  static constexpr int kExpressionEdit = 315;
  // Pressing a list (its double-click) inserts its selected entry.
  static constexpr int kFunctionList = 318;
  static constexpr int kVariableList = 322;
  // Insert buttons kFirstInsertButton to kFirstInsertButton + kInsertButtonCount - 1.
  static constexpr int kFirstInsertButton = 330;
  static constexpr int kInsertButtonCount = 25;
  static constexpr int kDeleteButton = 360;
  static constexpr int kSeparatorButton = 361;
  static constexpr int kSubmitButton = 362;

  // The fixed text of insert button k (0-based), at most three characters.
  static const char* InsertText(int k);

  ExpressionDialog();

  std::string expression;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
  void OnCommand(int controlId) override;

 private:
  void Insert(const std::string& text);
  void DeleteAtCaret();
  void InsertListEntry(int listId, bool normalise);
  void Submit();
};
