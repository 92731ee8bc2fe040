#include "platform/dialog.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/application.h"

namespace platform {
namespace {

// Texts of the framework itself, shown when an exchange cannot read a control.
constexpr const char* kEnterNumberText = "Please enter a number.";
constexpr const char* kEnterIntegerText = "Please enter an integer.";
constexpr const char* kTooLongText = "Please enter no more than %zu characters.";

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

void DataExchange::Fail(int controlId, const Check& check) {
  dialog_.NoteRefusal(controlId, check);
  failed_ = true;
  failedControl_ = controlId;
  dialog_.SetFocusItem(controlId);
  dialog_.SetEditSelection(controlId, 0, static_cast<int>(dialog_.GetItemText(controlId).size()));
}

Dialog::Dialog(int templateId) : Dialog(templateId, ActiveWindow()) {}

Dialog::Dialog(int templateId, WindowHandle parent) : templateId_(templateId), parent_(parent) {}

Dialog::~Dialog() = default;

int Dialog::DoModal() {
  open_ = false;
  endResult_ = kIdCancel;
  int result = CurrentModalDriver()->RunModal(*this);
  open_ = false;
  return result;
}

bool Dialog::Open() {
  open_ = true;
  endResult_ = kIdCancel;
  focusLeftToFramework_ = OnInitDialog();
  return open_;
}

void Dialog::PressButton(int controlId) {
  if (!open_) return;
  refusal_ = Refusal();
  switch (controlId) {
    case kIdOk:
      OnOK();
      break;
    case kIdCancel:
      OnCancel();
      break;
    case kIdHelp:
      OnHelp();
      break;
    default:
      OnCommand(controlId);
      break;
  }
}

void Dialog::FocusControl(int controlId) {
  if (!open_) return;
  SetFocusItem(controlId);
  OnFocusChanged(controlId);
}

ControlState& Dialog::Item(int controlId) {
  return controls_[controlId];
}

const ControlState* Dialog::FindItem(int controlId) const {
  auto it = controls_.find(controlId);
  return it == controls_.end() ? nullptr : &it->second;
}

void Dialog::SetItemText(int controlId, const std::string& text) {
  Item(controlId).text = text;
}

std::string Dialog::GetItemText(int controlId) const {
  const ControlState* item = FindItem(controlId);
  return item != nullptr ? item->text : std::string();
}

void Dialog::EnableItem(int controlId, bool enable) {
  Item(controlId).enabled = enable;
}

bool Dialog::IsItemEnabled(int controlId) const {
  const ControlState* item = FindItem(controlId);
  return item == nullptr || item->enabled;
}

void Dialog::ShowItem(int controlId, bool show) {
  Item(controlId).visible = show;
}

bool Dialog::IsItemVisible(int controlId) const {
  const ControlState* item = FindItem(controlId);
  return item == nullptr || item->visible;
}

void Dialog::CheckButton(int controlId, int state) {
  Item(controlId).check = state;
}

int Dialog::IsButtonChecked(int controlId) const {
  const ControlState* item = FindItem(controlId);
  return item != nullptr ? item->check : 0;
}

int Dialog::ListAddString(int controlId, const std::string& text) {
  ControlState& item = Item(controlId);
  if (!item.sorted) {
    item.items.push_back(text);
    return static_cast<int>(item.items.size()) - 1;
  }
  const auto lower = [](const std::string& a) {
    std::string result = a;
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
  };
  const std::string key = lower(text);
  auto place = item.items.begin();
  while (place != item.items.end() && lower(*place) <= key) ++place;
  return static_cast<int>(item.items.insert(place, text) - item.items.begin());
}

int Dialog::ListInsertString(int controlId, int index, const std::string& text) {
  ControlState& item = Item(controlId);
  if (index < 0 || index > static_cast<int>(item.items.size())) {
    if (index >= 0) return -1;
    index = static_cast<int>(item.items.size());
  }
  item.items.insert(item.items.begin() + index, text);
  return index;
}

void Dialog::ListResetContent(int controlId) {
  ControlState& item = Item(controlId);
  item.items.clear();
  item.selection = -1;
}

void Dialog::ListSetSelection(int controlId, int index) {
  ControlState& item = Item(controlId);
  item.selection = (index >= 0 && index < static_cast<int>(item.items.size())) ? index : -1;
}

int Dialog::ListGetSelection(int controlId) const {
  const ControlState* item = FindItem(controlId);
  return item != nullptr ? item->selection : -1;
}

int Dialog::EditLineLength(int controlId) const {
  return static_cast<int>(GetItemText(controlId).size());
}

void Dialog::SetEditSelection(int controlId, int start, int end) {
  ControlState& item = Item(controlId);
  item.editSelectionStart = start;
  item.editSelectionEnd = end;
}

void Dialog::GetEditSelection(int controlId, int& start, int& end) const {
  const ControlState* item = FindItem(controlId);
  if (item == nullptr) {
    start = end = 0;
    return;
  }
  const int length = static_cast<int>(item->text.size());
  auto clamp = [length](int v) { return v < 0 ? 0 : (v > length ? length : v); };
  start = clamp(item->editSelectionStart);
  end = clamp(item->editSelectionEnd);
  if (end < start) std::swap(start, end);
}

void Dialog::EditReplaceSelection(int controlId, const std::string& text) {
  int start = 0;
  int end = 0;
  GetEditSelection(controlId, start, end);
  ControlState& item = Item(controlId);
  item.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
  item.editSelectionStart = item.editSelectionEnd = start + static_cast<int>(text.size());
}

void Dialog::EditClear(int controlId) {
  EditReplaceSelection(controlId, std::string());
}

void Dialog::EditCut(int controlId) {
  int start = 0;
  int end = 0;
  GetEditSelection(controlId, start, end);
  if (start == end) return;
  SetClipboardText(GetItemText(controlId).substr(static_cast<std::size_t>(start),
                                                 static_cast<std::size_t>(end - start)));
  EditClear(controlId);
}

std::string Dialog::ListGetText(int controlId, int index) const {
  const ControlState* item = FindItem(controlId);
  if (item == nullptr || index < 0 || index >= static_cast<int>(item->items.size())) return {};
  return item->items[static_cast<std::size_t>(index)];
}

void Dialog::DefineRadioGroup(int firstId, std::vector<int> controlIds) {
  radioGroups_[firstId] = std::move(controlIds);
}

const std::vector<int>* Dialog::RadioGroup(int firstId) const {
  auto it = radioGroups_.find(firstId);
  return it == radioGroups_.end() ? nullptr : &it->second;
}

bool Dialog::UpdateData(bool saving) {
  DataExchange exchange(*this, saving);
  DoDataExchange(exchange);
  return !exchange.failed();
}

void Dialog::NoteRefusal(int controlId, const Check& check) {
  refusal_.templateId = templateId_;
  refusal_.controlId = controlId;
  refusal_.check = check;
  refusal_.text = GetItemText(controlId);
  refusal_.message.clear();
}

void Dialog::RefuseControl(int controlId, const Check& check) {
  NoteRefusal(controlId, check);
  SetFocusItem(controlId);
}

void Dialog::EndDialog(int result) {
  endResult_ = result;
  open_ = false;
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::DoDataExchange(DataExchange& /*exchange*/) {}

void Dialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kIdOk);
}

void Dialog::OnCancel() {
  EndDialog(kIdCancel);
}

void Dialog::OnHelp() {}

void Dialog::OnCommand(int /*controlId*/) {}

void ExchangeText(DataExchange& exchange, int controlId, std::string& value) {
  if (exchange.failed()) return;
  exchange.setLastControl(controlId);
  if (exchange.saving()) {
    value = exchange.dialog().GetItemText(controlId);
  } else {
    exchange.dialog().SetItemText(controlId, value);
  }
}

void ExchangeInt(DataExchange& exchange, int controlId, int& value) {
  if (exchange.failed()) return;
  exchange.setLastControl(controlId);
  if (!exchange.saving()) {
    exchange.dialog().SetItemText(controlId, std::to_string(value));
    return;
  }
  std::string text = Trimmed(exchange.dialog().GetItemText(controlId));
  char* end = nullptr;
  errno = 0;
  long parsed = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || parsed < -2147483647L - 1 ||
      parsed > 2147483647L) {
    ShowMessageBox(kEnterIntegerText, MessageKind::kInformation);
    exchange.Fail(controlId, Check::Integer());
    return;
  }
  value = static_cast<int>(parsed);
}

std::string FormatExchangeReal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

void ExchangeReal(DataExchange& exchange, int controlId, double& value) {
  if (exchange.failed()) return;
  exchange.setLastControl(controlId);
  if (!exchange.saving()) {
    exchange.dialog().SetItemText(controlId, FormatExchangeReal(value));
    return;
  }
  std::string text = Trimmed(exchange.dialog().GetItemText(controlId));
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  // Only finite decimal numbers are numbers here; "nan" and "inf" are refused like any word.
  bool finite = parsed == parsed && parsed - parsed == 0.0;
  bool decimal = text.find_first_of("nNiIxX") == std::string::npos;
  if (text.empty() || *end != '\0' || !finite || !decimal) {
    ShowMessageBox(kEnterNumberText, MessageKind::kInformation);
    exchange.Fail(controlId, Check::Number());
    return;
  }
  value = parsed;
}

void ExchangeCheck(DataExchange& exchange, int controlId, int& value) {
  if (exchange.failed()) return;
  exchange.setLastControl(controlId);
  if (exchange.saving()) {
    value = exchange.dialog().IsButtonChecked(controlId) != 0 ? 1 : 0;
  } else {
    exchange.dialog().CheckButton(controlId, value != 0 ? 1 : 0);
  }
}

void ExchangeRadio(DataExchange& exchange, int firstControlId, int& value) {
  if (exchange.failed()) return;
  exchange.setLastControl(firstControlId);
  Dialog& dialog = exchange.dialog();
  const std::vector<int>* group = dialog.RadioGroup(firstControlId);
  std::vector<int> single{firstControlId};
  if (group == nullptr) group = &single;
  if (exchange.saving()) {
    value = -1;
    for (std::size_t i = 0; i < group->size(); ++i) {
      if (dialog.IsButtonChecked((*group)[i]) != 0) {
        value = static_cast<int>(i);
        break;
      }
    }
  } else {
    for (std::size_t i = 0; i < group->size(); ++i) {
      dialog.CheckButton((*group)[i], static_cast<int>(i) == value ? 1 : 0);
    }
  }
}

void ExchangeListSelection(DataExchange& exchange, int controlId, int& value) {
  if (exchange.failed()) return;
  exchange.setLastControl(controlId);
  if (exchange.saving()) {
    value = exchange.dialog().ListGetSelection(controlId);
  } else {
    exchange.dialog().ListSetSelection(controlId, value);
  }
}

void ValidateMaxChars(DataExchange& exchange, const std::string& value, std::size_t maxChars) {
  if (exchange.failed() || !exchange.saving()) return;
  if (value.size() > maxChars) {
    char text[96];
    std::snprintf(text, sizeof text, kTooLongText, maxChars);
    ShowMessageBox(text, MessageKind::kInformation);
    exchange.Fail(exchange.lastControl(), Check::Length(maxChars));
  }
}

}  // namespace platform
