// Exports of statmods.dll for a host without a screen.
//
// The library's dialogs and message boxes run through the platform layer's modal driver. A host
// that drives the DLL where nobody can answer a dialog (a test host, a batch run) gives the
// answers in advance through these exports: which button ends each dialog template and what is
// typed into its controls first. A dialog template with no answer is cancelled, as by the
// default driver; a dialog that refuses its values stays open after OK and is then cancelled.
// Message boxes are answered OK, questions No, and their texts are kept for the host to read.
// The host can also read the library's movable-block counts and make the k-th allocation fail.
#include <cstdint>
#include <map>
#include <string>

#include "platform/dialog.h"
#include "platform/memory_blocks.h"
#include "platform/modal_driver.h"
#include "plugin/entries.h"
#include "plugin/entry_family.h"

namespace {

class AnsweringDriver : public platform::ModalDriver {
 public:
  struct Answer {
    int button = platform::kIdCancel;
    std::map<int, std::string> texts;
    std::map<int, int> selections;
  };

  int RunModal(platform::Dialog& dialog) override {
    auto it = answers.find(dialog.templateId());
    if (dialog.Open()) {
      if (it != answers.end()) {
        for (const auto& entry : it->second.texts) dialog.SetItemText(entry.first, entry.second);
        for (const auto& entry : it->second.selections) {
          dialog.ListSetSelection(entry.first, entry.second);
        }
        dialog.PressButton(it->second.button);
      }
      if (dialog.isOpen()) dialog.PressButton(platform::kIdCancel);
      if (dialog.isOpen()) dialog.EndDialog(platform::kIdCancel);
    }
    return dialog.endResult();
  }

  int ShowMessageBox(const std::string& text, platform::MessageKind kind) override {
    ++shownMessages;
    lastMessage = text;
    return kind == platform::MessageKind::kQuestion ? platform::kIdNo : platform::kIdOk;
  }

  std::map<int, Answer> answers;
  int shownMessages = 0;
  std::string lastMessage;
};

// Installed from the first answer on; until then the default driver cancels every dialog too.
AnsweringDriver& Driver() {
  static AnsweringDriver driver;
  platform::InstallModalDriver(&driver);
  return driver;
}

}  // namespace

extern "C" {

// The button (1 OK, 2 Cancel) that ends every later run of a dialog template.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsAnswerDialog(std::int32_t templateId,
                                                           std::int32_t button) {
  GuardVoidEntry([&] { Driver().answers[templateId].button = button; });
}

// The text typed into a control of a dialog template before its button is pressed.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsAnswerDialogText(std::int32_t templateId,
                                                               std::int32_t controlId,
                                                               const char* text) {
  GuardVoidEntry(
      [&] { Driver().answers[templateId].texts[controlId] = text != nullptr ? text : ""; });
}

// The list entry selected in a list control of a dialog template before its button is pressed.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsAnswerDialogSelection(std::int32_t templateId,
                                                                    std::int32_t controlId,
                                                                    std::int32_t index) {
  GuardVoidEntry([&] { Driver().answers[templateId].selections[controlId] = index; });
}

// Forgets every answer and every message shown.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsClearDialogAnswers() {
  GuardVoidEntry([] {
    AnsweringDriver& driver = Driver();
    driver.answers.clear();
    driver.shownMessages = 0;
    driver.lastMessage.clear();
  });
}

// Number of message boxes shown since the answers were cleared; the last one's text goes into
// buffer (capacity bytes, zero-terminated, cut to fit).
STATMODS_EXPORT std::int32_t STATMODS_STDCALL StatmodsShownMessages(char* buffer,
                                                                    std::int32_t capacity) {
  return GuardEntry<std::int32_t>(0, [&] {
    const AnsweringDriver& driver = Driver();
    if (buffer != nullptr && capacity > 0) {
      std::size_t length = driver.lastMessage.size();
      if (length > static_cast<std::size_t>(capacity - 1)) length = capacity - 1;
      driver.lastMessage.copy(buffer, length);
      buffer[length] = '\0';
    }
    return driver.shownMessages;
  });
}

// The library's movable blocks still allocated and those it holds locked.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsBlockCounts(std::int32_t* liveBlocks,
                                                          std::int32_t* lockedBlocks) {
  GuardVoidEntry([&] {
    platform::BlockStatistics stats = platform::GetBlockStatistics();
    if (liveBlocks != nullptr) *liveBlocks = stats.liveBlocks;
    if (lockedBlocks != nullptr) *lockedBlocks = stats.lockedBlocks;
  });
}

// Makes the library's k-th movable-block allocation from now fail (0: none fails). Returns the
// number of allocations requested since the previous call.
STATMODS_EXPORT std::int32_t STATMODS_STDCALL StatmodsFailAllocationAt(std::int32_t k) {
  std::int32_t requested = platform::AllocationsSinceInjection();
  platform::FailAllocationAt(k);
  return requested;
}

}  // extern "C"
