#include "cli/option_driver.h"

#include <iostream>

#include "platform/dialog.h"

namespace statmod_cli {

void OptionDriver::SetText(int templateId, int controlId, const std::string& text) {
  texts_[templateId][controlId] = text;
}

void OptionDriver::SelectListEntry(int templateId, int controlId, int index) {
  selections_[templateId][controlId] = index;
}

int OptionDriver::RunModal(platform::Dialog& dialog) {
  ++openDialogs_;
  lastMessage_.clear();
  if (dialog.Open()) {
    for (const auto& entry : texts_[dialog.templateId()]) {
      dialog.SetItemText(entry.first, entry.second);
    }
    for (const auto& entry : selections_[dialog.templateId()]) {
      dialog.ListSetSelection(entry.first, entry.second);
    }
    dialog.PressButton(platform::kIdOk);
    if (dialog.isOpen()) {
      refusal_ = lastMessage_.empty() ? "the dialog refused its values" : lastMessage_;
      dialog.PressButton(platform::kIdCancel);
    }
    if (dialog.isOpen()) dialog.EndDialog(platform::kIdCancel);
  }
  --openDialogs_;
  return dialog.endResult();
}

int OptionDriver::ShowMessageBox(const std::string& text, platform::MessageKind kind) {
  lastMessage_ = text;
  if (openDialogs_ == 0) std::cerr << "statmod: " << text << '\n';
  // Questions are answered "no": the tool never replaces anything without being told to.
  return kind == platform::MessageKind::kQuestion ? platform::kIdNo : platform::kIdOk;
}

}  // namespace statmod_cli
