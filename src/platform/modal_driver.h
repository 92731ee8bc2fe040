// The modal driver: whoever embeds the library decides how modal dialogs and message boxes are
// answered. Tests install a scripted driver, the command-line tool one that fills dialogs from
// its options. Without an installed driver every dialog is cancelled and every question is
// answered "no", so that nothing changes behind the user's back.
#pragma once

#include <string>

namespace platform {

// Command and result identifiers shared by dialogs and message boxes.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
constexpr int kIdHelp = 9;

enum class MessageKind {
  kInformation,  // a message with an OK button
  kQuestion,     // a yes/no question
};

class Dialog;

class ModalDriver {
 public:
  virtual ~ModalDriver() = default;
  // Runs a dialog that is not open yet: the driver opens it, works its controls and ends it.
  // Returns the dialog's end result (kIdOk or kIdCancel).
  virtual int RunModal(Dialog& dialog) = 0;
  // Shows a message box; returns kIdOk, kIdYes or kIdNo.
  virtual int ShowMessageBox(const std::string& text, MessageKind kind) = 0;
  // Opens a help topic in the application's help file. False when none could be opened because
  // no help file is known (the caller then says so); the default records nothing and succeeds.
  virtual bool OpenHelp(int /*topic*/) { return true; }
};

// Installs a driver (not owned); nullptr restores the default driver.
void InstallModalDriver(ModalDriver* driver);
ModalDriver* CurrentModalDriver();

// Shows a message box through the current driver.
int ShowMessageBox(const std::string& text, MessageKind kind);

// Installs a driver for the lifetime of the object and restores the previous one afterwards.
class ScopedModalDriver {
 public:
  explicit ScopedModalDriver(ModalDriver* driver);
  ~ScopedModalDriver();
  ScopedModalDriver(const ScopedModalDriver&) = delete;
  ScopedModalDriver& operator=(const ScopedModalDriver&) = delete;

 private:
  ModalDriver* previous_;
};

}  // namespace platform
