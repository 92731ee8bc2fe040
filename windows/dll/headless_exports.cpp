// The DLL's modal driver and the exports that set it up: the help file, the answers of a host
// that answers dialogs itself, and the switch for a host without a screen.
//
// The library's dialogs and message boxes run through the platform layer's modal driver. The
// DLL installs its own when it is loaded: the answers a host queued are used first (a dialog
// whose template has an answer is answered without a window, and the messages it raises are
// kept for the host to read), and everything else runs on the screen: real modal dialogs from
// the DLL's templates, the system's message boxes, help topics opened in the host's help file.
// A host without a screen (a batch run, a test host) says so with StatmodsSetHeadless(1): then a
// dialog without an answer is cancelled, message boxes are answered OK and questions No, and
// every text is kept.
#include <cstdint>
#include <string>

#include "platform/answering_driver.h"
#include "platform/application.h"
#include "platform/screen_driver.h"
#include "plugin/entry_family.h"

namespace {

class DllDriver {
 public:
  DllDriver() {
    answers.SetFallback(&screen);
    platform::InstallModalDriver(&answers);
  }
  ~DllDriver() { platform::InstallModalDriver(nullptr); }
  DllDriver(const DllDriver&) = delete;
  DllDriver& operator=(const DllDriver&) = delete;

  platform::ScreenDriver screen;
  platform::AnsweringDriver answers{platform::kIdCancel};
};

DllDriver& Driver() {
  static DllDriver driver;
  return driver;
}

// Installed as the DLL is loaded, before the host calls any entry.
const bool kDriverInstalled = (Driver(), true);

}  // namespace

extern "C" {

// The help file in which the dialogs' help topics open (a path, as the system's help call takes
// it); null or empty: none, and a help request says so.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsSetHelpFile(const char* path) {
  GuardVoidEntry([&] { platform::SetHelpFile(path != nullptr ? path : ""); });
}

// 1: the host has no screen, no window is ever opened; 0 (as loaded): dialogs without an answer
// and message boxes outside answered dialogs are shown on the screen.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsSetHeadless(std::int32_t headless) {
  GuardVoidEntry([&] {
    DllDriver& driver = Driver();
    driver.answers.SetFallback(headless != 0 ? nullptr : &driver.screen);
  });
}

// The button (1 OK, 2 Cancel) that ends every later run of a dialog template.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsAnswerDialog(std::int32_t templateId,
                                                           std::int32_t button) {
  GuardVoidEntry([&] { Driver().answers.SetButton(templateId, button); });
}

// The text typed into a control of a dialog template before its button is pressed.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsAnswerDialogText(std::int32_t templateId,
                                                               std::int32_t controlId,
                                                               const char* text) {
  GuardVoidEntry(
      [&] { Driver().answers.SetText(templateId, controlId, text != nullptr ? text : ""); });
}

// The list entry selected in a list control of a dialog template before its button is pressed.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsAnswerDialogSelection(std::int32_t templateId,
                                                                    std::int32_t controlId,
                                                                    std::int32_t index) {
  GuardVoidEntry([&] { Driver().answers.SelectListEntry(templateId, controlId, index); });
}

// Forgets every answer and every message shown.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsClearDialogAnswers() {
  GuardVoidEntry([] { Driver().answers.Clear(); });
}

// Number of message boxes shown or answered since the answers were cleared; the last one's text
// goes into buffer (capacity bytes, zero-terminated, cut to fit).
STATMODS_EXPORT std::int32_t STATMODS_STDCALL StatmodsShownMessages(char* buffer,
                                                                    std::int32_t capacity) {
  return GuardEntry<std::int32_t>(0, [&] {
    const std::vector<std::string>& messages = Driver().answers.messages();
    if (buffer != nullptr && capacity > 0) {
      const std::string last = messages.empty() ? std::string() : messages.back();
      std::size_t length = last.size();
      if (length > static_cast<std::size_t>(capacity - 1)) length = capacity - 1;
      last.copy(buffer, length);
      buffer[length] = '\0';
    }
    return static_cast<std::int32_t>(messages.size());
  });
}

}  // extern "C"
