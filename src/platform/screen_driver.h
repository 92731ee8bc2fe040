// The modal driver of a Windows process with a screen (Windows build only).
//
// A dialog runs as a real modal dialog from the template of its number among the library's
// resources, owned by the dialog's parent window. The dialog object's control map is bridged
// both ways to the real controls: before each of the dialog's handlers runs, the map is read
// from the controls (texts, check states, enabled and visible states, list entries and
// selections, edit selections, caption, focus); after it, whatever the handler changed in the
// map is written to the controls. So every dialog class, its data exchange and its checks run
// as they do on the substitute layer. Message boxes and questions are the system's, owned by the
// active window; help topics open in the application's help file through the system's help call.
#pragma once

#include <string>

#include "platform/modal_driver.h"

namespace platform {

class ScreenDriver : public ModalDriver {
 public:
  int RunModal(Dialog& dialog) override;
  int ShowMessageBox(const std::string& text, MessageKind kind) override;
  // False when no help file was named (SetHelpFile).
  bool OpenHelp(int topic) override;
};

}  // namespace platform
