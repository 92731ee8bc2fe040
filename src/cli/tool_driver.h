// The modal driver of the command-line tool: dialogs are answered from the tool's options and
// confirmed; a dialog that refuses its values is cancelled and its message kept as the reason,
// which the tool reports as a usage error. Message boxes outside dialogs go to standard error.
#pragma once

#include "platform/answering_driver.h"

namespace statmod_cli {

class ToolDriver : public platform::AnsweringDriver {
 public:
  ToolDriver();
  ~ToolDriver() override;

 protected:
  void OnMessageOutsideDialog(const std::string& text) override;

 private:
  platform::ScopedModalDriver install_;
};

}  // namespace statmod_cli
