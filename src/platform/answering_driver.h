// A modal driver that answers dialogs from a table given in advance: for each dialog template,
// the texts typed into its controls, the check states and list entries set, the command
// buttons pressed, and the button that ends it. It serves every embedder that answers dialogs
// without a person: the command-line tool (answers from its options), a host without a screen
// (answers through the DLL's exports) and the tests.
//
// A dialog that refuses its values stays open after its ending button; the driver then keeps the
// refusal (the control and check the dialog named, with the last message it showed) and cancels
// it. Message boxes are kept;
// questions are answered from the table of answers (No by default), so that nothing is replaced
// behind the user's back.
//
// With a fallback driver (a host with a screen), the answers are used first: a dialog without an
// answer runs on the fallback, and so do the message boxes and help topics that no answered
// dialog raises; their texts are kept all the same.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/modal_driver.h"
#include "platform/refusal.h"

namespace platform {

class AnsweringDriver : public ModalDriver {
 public:
  struct DialogAnswer {
    std::map<int, std::string> texts;  // control id -> text typed into it
    std::map<int, int> checks;         // control id -> check state
    std::map<int, int> selections;     // list control id -> entry selected
    std::vector<int> commands;         // command buttons pressed before the ending button
    int button = kIdCancel;            // the button that ends the dialog
  };

  // unansweredButton ends the dialogs that have no answer (kIdCancel: they are cancelled;
  // kIdOk: they are confirmed as they open); it is also the ending button of a new answer.
  explicit AnsweringDriver(int unansweredButton = kIdCancel);
  ~AnsweringDriver() override = default;
  AnsweringDriver(const AnsweringDriver&) = delete;
  AnsweringDriver& operator=(const AnsweringDriver&) = delete;

  // The answer of every later run of a dialog template (created on first use).
  DialogAnswer& Answer(int templateId);
  void SetText(int templateId, int controlId, const std::string& text);
  void SetCheck(int templateId, int controlId, int state);
  void SelectListEntry(int templateId, int controlId, int index);
  void PressCommand(int templateId, int controlId);
  void SetButton(int templateId, int button);
  // The answer (kIdYes or kIdNo) to every later question.
  void AnswerQuestions(int answer) { questionAnswer_ = answer; }
  // Forgets every answer, message and refusal.
  void Clear();
  // The driver of the dialogs without an answer (not owned); nullptr: they end with the
  // unanswered button.
  void SetFallback(ModalDriver* fallback) { fallback_ = fallback; }
  ModalDriver* fallback() const { return fallback_; }

  int RunModal(Dialog& dialog) override;
  int ShowMessageBox(const std::string& text, MessageKind kind) override;
  bool OpenHelp(int topic) override;

  // Every message box text since the last Clear, in order.
  const std::vector<std::string>& messages() const { return messages_; }
  // The refusal of the last dialog that refused its values since the last Clear; not refused
  // when none did. A dialog that named no control gives control 0 and a rule of its own.
  const Refusal& refusal() const { return refusal_; }

 protected:
  // A message box shown while no dialog is open (the command-line tool prints it).
  virtual void OnMessageOutsideDialog(const std::string& /*text*/) {}

 private:
  std::map<int, DialogAnswer> answers_;
  int unansweredButton_;
  int questionAnswer_ = kIdNo;
  std::vector<std::string> messages_;
  std::string lastDialogMessage_;
  Refusal refusal_;
  int openDialogs_ = 0;  // answered dialogs open
  ModalDriver* fallback_ = nullptr;
};

}  // namespace platform
