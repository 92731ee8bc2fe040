// A modal driver for tests: each dialog that opens runs the next queued script, which types into
// controls and presses buttons as a user would; a dialog with no script left is answered from
// the table of answers (the platform's answering driver: cancelled when it has none). Message
// boxes are recorded and questions are answered from a queue (default "no").
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/answering_driver.h"
#include "platform/dialog.h"
#include "platform/modal_driver.h"

namespace testing_support {

class ScriptedDriver : public platform::AnsweringDriver {
 public:
  using Script = std::function<void(platform::Dialog&)>;

  ScriptedDriver();
  ~ScriptedDriver() override;

  // Queues a script for the next dialog. A dialog still open after its script is cancelled.
  void Then(Script script) { scripts_.push_back(std::move(script)); }
  // Queues the answer (kIdYes or kIdNo) to the next question.
  void AnswerNext(int answer) { answers_.push_back(answer); }

  int RunModal(platform::Dialog& dialog) override;
  int ShowMessageBox(const std::string& text, platform::MessageKind kind) override;
  bool OpenHelp(int topic) override {
    helpOpened.push_back(topic);
    return true;
  }

  std::vector<std::string> messages;   // every message box text, in order
  std::vector<std::string> questions;  // the texts of the questions among them
  std::vector<int> dialogsRun;         // template ids of the dialogs run
  std::vector<int> helpOpened;
  int pendingScripts() const { return static_cast<int>(scripts_.size()); }

 private:
  std::deque<Script> scripts_;
  std::deque<int> answers_;
  platform::ScopedModalDriver install_;
};

// Presses OK and returns whether the dialog closed (a refused check keeps it open).
bool PressOk(platform::Dialog& dialog);

}  // namespace testing_support
