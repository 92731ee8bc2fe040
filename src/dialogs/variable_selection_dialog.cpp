#include "dialogs/variable_selection_dialog.h"

#include <cstring>
#include <vector>

#include "common/names.h"
#include "dialogs/listed_columns.h"
#include "platform/application.h"
#include "plugin/host_operations.h"
#include "plugin/host_services.h"
#include "plugin/library_state.h"
#include "plugin/name_resolution.h"

namespace {

void LoadPair(platform::MappedBitmapButton& button, bool current) {
  if (current) {
    button.LoadPictures(VariableSelectionDialog::kCurrentPicture,
                        VariableSelectionDialog::kCurrentPressedPicture);
  } else {
    button.LoadPictures(VariableSelectionDialog::kOtherPicture,
                        VariableSelectionDialog::kOtherPressedPicture);
  }
}

}  // namespace

VariableSelectionDialog::VariableSelectionDialog() : ConventionalDialog(kTemplateId, kHelpTopic) {}

void VariableSelectionDialog::FillColumnList() {
  for (const std::string& name : ListedColumnNames()) {
    // A column that the host lists without a name cannot be named in a field.
    if (name.empty()) continue;
    // The list has the sorted style: adding keeps it alphabetical, inserting at the end keeps
    // the host's column order.
    if (sortedList != 0) {
      ListAddString(kColumnList, name);
    } else {
      ListInsertString(kColumnList, -1, name);
    }
  }
}

bool VariableSelectionDialog::OnInitDialog() {
  ConventionalDialog::OnInitDialog();
  SetListSorted(kColumnList, true);
  FillColumnList();
  for (int k = 0; k < kFieldCount; ++k) {
    markerButton[k].Subclass(*this, kMarkers[k]);
    LoadPair(markerButton[k], k == 0);
    markerButton[k].SizeToContent();
  }
  currentTarget = 1;
  return true;
}

void VariableSelectionDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeCheck(exchange, kSortedCheck, sortedList);
  for (int k = 0; k < kFieldCount; ++k)
    platform::ExchangeText(exchange, kFieldEdits[k], variableText[k]);
  for (int k = 0; k < kFieldCount; ++k) {
    exchange.setLastControl(kFieldEdits[k]);
    platform::ValidateMaxChars(exchange, variableText[k], kMaxTextLength);
  }
}

void VariableSelectionDialog::SelectTarget(int field) {
  if (field < 1 || field > kFieldCount || field == currentTarget) return;
  platform::MappedBitmapButton& old = markerButton[currentTarget - 1];
  LoadPair(old, false);
  old.Invalidate();
  platform::MappedBitmapButton& chosen = markerButton[field - 1];
  LoadPair(chosen, true);
  chosen.Invalidate();
  currentTarget = field;
}

void VariableSelectionDialog::MarkerClicked(int field) {
  SelectTarget(field);
  UpdateData(true);
  const int selection = ListGetSelection(kColumnList);
  scratchText = selection < 0 ? std::string() : ListGetText(kColumnList, selection);
  SetItemText(CurrentEdit(), NormaliseName(scratchText));
}

void VariableSelectionDialog::ToggleSorting() {
  UpdateData(true);
  sortedList = sortedList != 0 ? 0 : 1;
  UpdateData(false);
  ListResetContent(kColumnList);
  FillColumnList();
}

void VariableSelectionDialog::EditThroughHost() {
  UpdateData(true);
  // Room for a name of the longest length and its terminator, also if the host fills the whole
  // buffer.
  char buffer[kMaxTextLength + 1] = {};
  const std::string text = GetItemText(CurrentEdit()).substr(0, kMaxTextLength);
  std::memcpy(buffer, text.data(), text.size());
  const int changed = host_operations::EditVariableName(Library().hostFrame, buffer);
  buffer[kMaxTextLength] = '\0';
  if (changed != 0) SetItemText(CurrentEdit(), buffer);
}

void VariableSelectionDialog::OnCommand(int controlId) {
  for (int k = 0; k < kFieldCount; ++k) {
    if (controlId == kMarkers[k]) {
      MarkerClicked(k + 1);
      return;
    }
  }
  if (controlId == kSortedCheck) {
    ToggleSorting();
  } else if (controlId == kEditButton) {
    EditThroughHost();
  } else if (controlId == kCutButton) {
    UpdateData(true);
    EditCut(CurrentEdit());
  }
}

void VariableSelectionDialog::OnFocusChanged(int controlId) {
  for (int k = 0; k < kFieldCount; ++k) {
    if (controlId == kFieldEdits[k]) SelectTarget(k + 1);
  }
}

void VariableSelectionDialog::OnOK() {
  if (!UpdateData(true)) return;
  for (std::string& text : variableText) text = NormaliseName(text);
  for (int k = 0; k < kFieldCount; ++k) {
    // The two last fields are optional. A refused name keeps the focus in its field.
    if (CheckVariableName(k + 1, variableText[k], k >= 2 ? 1 : 0, 0) == 0) {
      SetFocusItem(kFieldEdits[k]);
      SetEditSelection(kFieldEdits[k], 0, static_cast<int>(GetItemText(kFieldEdits[k]).size()));
      return;
    }
  }
  UpdateData(false);
  platform::SetCurrentHelpTopic(0);
  EndDialog(platform::kIdOk);
}
