// Exports of statmods.dll for a host without a screen.
//
// The library's dialogs and message boxes run through the platform layer's modal driver. A host
// that drives the DLL where nobody can answer a dialog (a test host, a batch run) gives the
// answers in advance through these exports: which button ends each dialog template and what is
// typed into its controls first. A dialog template with no answer is cancelled, as by the
// default driver; a dialog that refuses its values stays open after OK and is then cancelled.
// Message boxes are answered OK, questions No, and their texts are kept for the host to read.
#include <cstdint>
#include <string>

#include "platform/answering_driver.h"
#include "plugin/entry_family.h"

namespace {

// Installed from the first answer on; until then the default driver cancels every dialog too.
platform::AnsweringDriver& Driver() {
  static platform::AnsweringDriver driver(platform::kIdCancel);
  platform::InstallModalDriver(&driver);
  return driver;
}

}  // namespace

extern "C" {

// The button (1 OK, 2 Cancel) that ends every later run of a dialog template.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsAnswerDialog(std::int32_t templateId,
                                                           std::int32_t button) {
  GuardVoidEntry([&] { Driver().SetButton(templateId, button); });
}

// The text typed into a control of a dialog template before its button is pressed.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsAnswerDialogText(std::int32_t templateId,
                                                               std::int32_t controlId,
                                                               const char* text) {
  GuardVoidEntry([&] { Driver().SetText(templateId, controlId, text != nullptr ? text : ""); });
}

// The list entry selected in a list control of a dialog template before its button is pressed.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsAnswerDialogSelection(std::int32_t templateId,
                                                                    std::int32_t controlId,
                                                                    std::int32_t index) {
  GuardVoidEntry([&] { Driver().SelectListEntry(templateId, controlId, index); });
}

// Forgets every answer and every message shown.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsClearDialogAnswers() {
  GuardVoidEntry([] { Driver().Clear(); });
}

// Number of message boxes shown since the answers were cleared; the last one's text goes into
// buffer (capacity bytes, zero-terminated, cut to fit).
STATMODS_EXPORT std::int32_t STATMODS_STDCALL StatmodsShownMessages(char* buffer,
                                                                    std::int32_t capacity) {
  return GuardEntry<std::int32_t>(0, [&] {
    const std::vector<std::string>& messages = Driver().messages();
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
