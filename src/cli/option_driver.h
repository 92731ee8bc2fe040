// The modal driver of the command-line tool: each dialog is answered from the tool's options
// (control texts per dialog template) and confirmed. A dialog that refuses its values stays
// open; the driver then cancels it and keeps the dialog's message as the reason, which the tool
// reports as a usage error. Message boxes outside dialogs go to standard error.
#pragma once

#include <map>
#include <string>

#include "platform/modal_driver.h"

namespace statmod_cli {

class OptionDriver : public platform::ModalDriver {
 public:
  OptionDriver() = default;
  ~OptionDriver() override = default;
  OptionDriver(const OptionDriver&) = delete;
  OptionDriver& operator=(const OptionDriver&) = delete;

  // The text typed into a control of a dialog template.
  void SetText(int templateId, int controlId, const std::string& text);
  // The list entry selected in a list control of a dialog template.
  void SelectListEntry(int templateId, int controlId, int index);

  int RunModal(platform::Dialog& dialog) override;
  int ShowMessageBox(const std::string& text, platform::MessageKind kind) override;

  // The message of the last dialog that refused its values, empty when none did.
  const std::string& refusal() const { return refusal_; }

 private:
  std::map<int, std::map<int, std::string>> texts_;
  std::map<int, std::map<int, int>> selections_;
  std::string lastMessage_;
  std::string refusal_;
  int openDialogs_ = 0;
  platform::ScopedModalDriver install_{this};
};

}  // namespace statmod_cli
