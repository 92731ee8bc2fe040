#include "platform/modal_driver.h"

#include "platform/dialog.h"

namespace platform {
namespace {

class CancellingDriver : public ModalDriver {
 public:
  int RunModal(Dialog& dialog) override {
    if (dialog.Open()) dialog.PressButton(kIdCancel);
    if (dialog.isOpen()) dialog.EndDialog(kIdCancel);
    return dialog.endResult();
  }
  int ShowMessageBox(const std::string& /*text*/, MessageKind kind) override {
    return kind == MessageKind::kQuestion ? kIdNo : kIdOk;
  }
};

CancellingDriver& DefaultDriver() {
  static CancellingDriver driver;
  return driver;
}

ModalDriver*& Installed() {
  static ModalDriver* driver = nullptr;
  return driver;
}

}  // namespace

void InstallModalDriver(ModalDriver* driver) {
  Installed() = driver;
}

ModalDriver* CurrentModalDriver() {
  ModalDriver* driver = Installed();
  return driver != nullptr ? driver : &DefaultDriver();
}

int ShowMessageBox(const std::string& text, MessageKind kind) {
  return CurrentModalDriver()->ShowMessageBox(text, kind);
}

ScopedModalDriver::ScopedModalDriver(ModalDriver* driver) : previous_(Installed()) {
  InstallModalDriver(driver);
}

ScopedModalDriver::~ScopedModalDriver() {
  InstallModalDriver(previous_);
}

}  // namespace platform
