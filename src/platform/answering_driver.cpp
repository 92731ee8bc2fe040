#include "platform/answering_driver.h"

#include "platform/dialog.h"

namespace platform {

AnsweringDriver::AnsweringDriver(int unansweredButton) : unansweredButton_(unansweredButton) {}

AnsweringDriver::DialogAnswer& AnsweringDriver::Answer(int templateId) {
  auto it = answers_.find(templateId);
  if (it != answers_.end()) return it->second;
  DialogAnswer& answer = answers_[templateId];
  answer.button = unansweredButton_;
  return answer;
}

void AnsweringDriver::SetText(int templateId, int controlId, const std::string& text) {
  Answer(templateId).texts[controlId] = text;
}

void AnsweringDriver::SetCheck(int templateId, int controlId, int state) {
  Answer(templateId).checks[controlId] = state;
}

void AnsweringDriver::SelectListEntry(int templateId, int controlId, int index) {
  Answer(templateId).selections[controlId] = index;
}

void AnsweringDriver::PressCommand(int templateId, int controlId) {
  Answer(templateId).commands.push_back(controlId);
}

void AnsweringDriver::SetButton(int templateId, int button) {
  Answer(templateId).button = button;
}

void AnsweringDriver::Clear() {
  answers_.clear();
  messages_.clear();
  lastDialogMessage_.clear();
  refusal_ = Refusal();
  questionAnswer_ = kIdNo;
}

int AnsweringDriver::RunModal(Dialog& dialog) {
  if (fallback_ != nullptr && answers_.find(dialog.templateId()) == answers_.end()) {
    return fallback_->RunModal(dialog);
  }
  ++openDialogs_;
  lastDialogMessage_.clear();
  if (dialog.Open()) {
    auto it = answers_.find(dialog.templateId());
    int button = unansweredButton_;
    if (it != answers_.end()) {
      const DialogAnswer& answer = it->second;
      for (const auto& entry : answer.texts) dialog.SetItemText(entry.first, entry.second);
      for (const auto& entry : answer.checks) dialog.CheckButton(entry.first, entry.second);
      for (const auto& entry : answer.selections) {
        dialog.ListSetSelection(entry.first, entry.second);
      }
      for (int command : answer.commands) dialog.PressButton(command);
      button = answer.button;
    }
    dialog.PressButton(button);
    if (dialog.isOpen() && button == kIdOk) {
      refusal_ = dialog.refusal();
      if (!refusal_.refused()) {
        refusal_ = Refusal();
        refusal_.check = Check::Rule(0);
      }
      refusal_.templateId = dialog.templateId();
      refusal_.message =
          lastDialogMessage_.empty() ? "the dialog refused its values" : lastDialogMessage_;
    }
    if (dialog.isOpen()) dialog.PressButton(kIdCancel);
    if (dialog.isOpen()) dialog.EndDialog(kIdCancel);
  }
  --openDialogs_;
  return dialog.endResult();
}

int AnsweringDriver::ShowMessageBox(const std::string& text, MessageKind kind) {
  messages_.push_back(text);
  if (openDialogs_ > 0) {
    lastDialogMessage_ = text;
  } else {
    OnMessageOutsideDialog(text);
    if (fallback_ != nullptr) return fallback_->ShowMessageBox(text, kind);
  }
  return kind == MessageKind::kQuestion ? questionAnswer_ : kIdOk;
}

bool AnsweringDriver::OpenHelp(int topic) {
  if (openDialogs_ == 0 && fallback_ != nullptr) return fallback_->OpenHelp(topic);
  return ModalDriver::OpenHelp(topic);
}

}  // namespace platform
