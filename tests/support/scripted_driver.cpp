#include "support/scripted_driver.h"

namespace testing_support {

ScriptedDriver::ScriptedDriver() : install_(this) {}

ScriptedDriver::~ScriptedDriver() = default;

int ScriptedDriver::RunModal(platform::Dialog& dialog) {
  dialogsRun.push_back(dialog.templateId());
  if (scripts_.empty()) return platform::AnsweringDriver::RunModal(dialog);
  if (!dialog.Open()) return dialog.endResult();
  Script script = std::move(scripts_.front());
  scripts_.pop_front();
  script(dialog);
  if (dialog.isOpen()) dialog.PressButton(platform::kIdCancel);
  if (dialog.isOpen()) dialog.EndDialog(platform::kIdCancel);
  return dialog.endResult();
}

int ScriptedDriver::ShowMessageBox(const std::string& text, platform::MessageKind kind) {
  platform::AnsweringDriver::ShowMessageBox(text, kind);
  messages.push_back(text);
  if (kind != platform::MessageKind::kQuestion) return platform::kIdOk;
  questions.push_back(text);
  if (answers_.empty()) return platform::kIdNo;
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

bool PressOk(platform::Dialog& dialog) {
  dialog.PressButton(platform::kIdOk);
  return !dialog.isOpen();
}

}  // namespace testing_support
