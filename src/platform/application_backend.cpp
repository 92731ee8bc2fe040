// The substitute layer's cursor and clipboard: no cursor to change, the clipboard a text of the
// process.
#include "platform/application_backend.h"

namespace platform {
namespace {

std::string& Clipboard() {
  static std::string text;
  return text;
}

}  // namespace

void ShowWaitCursorShape(bool /*on*/) {}

void WriteClipboardText(const std::string& text) {
  Clipboard() = text;
}

std::string ReadClipboardText() {
  return Clipboard();
}

}  // namespace platform
