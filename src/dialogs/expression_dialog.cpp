#include "dialogs/expression_dialog.h"

#include <cstdlib>
#include <vector>

#include "common/messages.h"
#include "common/names.h"
#include "common/resource_strings.h"
#include "dialogs/listed_columns.h"
#include "platform/application.h"
#include "plugin/host_services.h"
#include "resources/string_ids.h"

namespace {

constexpr const char* kInsertTexts[ExpressionDialog::kInsertButtonCount] = {
    "7", "8", "9", "4", "5", "6", "1", "2",  "3",  "0",  "+",   "-", "*",
    "/", "^", "(", ")", "=", "<", ">", "<=", ">=", "<>", "AND", "OR"};
constexpr const char* kFullStopText = ".";
// The format a list entry is inserted with.
constexpr const char* kInsertFormat = "%s";

// The host's functions that the function list offers.
constexpr const char* kFunctionNames[] = {"ABS", "EXP",  "LN",  "LOG10", "SQRT", "SIN", "COS",
                                          "TAN", "ATAN", "INT", "ROUND", "MIN",  "MAX", "MEAN"};

}  // namespace

const char* ExpressionDialog::InsertText(int k) {
  return k >= 0 && k < kInsertButtonCount ? kInsertTexts[k] : "";
}

ExpressionDialog::ExpressionDialog() : ConventionalDialog(kTemplateId, kHelpTopic) {}

bool ExpressionDialog::OnInitDialog() {
  for (const char* name : kFunctionNames) ListAddString(kFunctionList, name);
  for (const std::string& name : ListedColumnNames()) {
    // A column that the host lists without a name cannot be named in a field.
    if (!name.empty()) ListAddString(kVariableList, name);
  }
  const bool result = ConventionalDialog::OnInitDialog();
  SetFocusItem(kExpressionEdit);
  return result;
}

void ExpressionDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeText(exchange, kExpressionEdit, expression);
}

void ExpressionDialog::Insert(const std::string& text) {
  EditReplaceSelection(kExpressionEdit, text);
  SetFocusItem(kExpressionEdit);
}

void ExpressionDialog::DeleteAtCaret() {
  int start = 0;
  int end = 0;
  GetEditSelection(kExpressionEdit, start, end);
  // Without a selection the character after the caret goes, when there is one.
  if (start == end && end < static_cast<int>(GetItemText(kExpressionEdit).size())) {
    SetEditSelection(kExpressionEdit, start, end + 1);
    EditScrollCaret(kExpressionEdit);
  }
  EditClear(kExpressionEdit);
  SetFocusItem(kExpressionEdit);
}

void ExpressionDialog::InsertListEntry(int listId, bool normalise) {
  const int index = ListGetSelection(listId);
  if (index < 0) return;
  const std::string text = resource_format::FormatText(kInsertFormat, ListGetText(listId, index));
  Insert(normalise ? NormaliseName(text) : text);
}

void ExpressionDialog::Submit() {
  if (!UpdateData(true)) return;
  if (expression.find_first_not_of(" \t\r\n") == std::string::npos) {
    ShowMessage(string_ids::kBlankExpression);
    return;
  }
  const std::string text = expression;
  SubmitExpression(text.c_str());
}

void ExpressionDialog::OnCommand(int controlId) {
  if (controlId >= kFirstInsertButton && controlId < kFirstInsertButton + kInsertButtonCount) {
    Insert(kInsertTexts[controlId - kFirstInsertButton]);
  } else if (controlId == kSeparatorButton) {
    const char separator = platform::DecimalSeparator();
    Insert(separator == '.' ? std::string(kFullStopText) : std::string(1, separator));
  } else if (controlId == kDeleteButton) {
    DeleteAtCaret();
  } else if (controlId == kFunctionList) {
    InsertListEntry(kFunctionList, true);
  } else if (controlId == kVariableList) {
    InsertListEntry(kVariableList, false);
  } else if (controlId == kSubmitButton) {
    Submit();
  }
}
