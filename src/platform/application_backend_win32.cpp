// The cursor and the clipboard on Windows: the system's wait cursor, and the system clipboard's
// text format.
#include <windows.h>

#include <cstring>

#include "platform/application_backend.h"

namespace platform {
namespace {

// The cursor shown before the wait cursor, put back when the wait ends.
HCURSOR& CursorBeforeWait() {
  static HCURSOR cursor = nullptr;
  return cursor;
}

// Another program may hold the clipboard open for a moment: a few tries before giving up.
bool OpenClipboardPatiently() {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

void ShowWaitCursorShape(bool on) {
  if (on) {
    CursorBeforeWait() = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  } else {
    HCURSOR previous = CursorBeforeWait();
    SetCursor(previous != nullptr ? previous : LoadCursor(nullptr, IDC_ARROW));
    CursorBeforeWait() = nullptr;
  }
}

void WriteClipboardText(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (block == nullptr) return;
  void* data = GlobalLock(block);
  if (data == nullptr) {
    GlobalFree(block);
    return;
  }
  std::memcpy(data, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  if (!OpenClipboardPatiently()) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  // The clipboard owns the block once it has taken it.
  if (SetClipboardData(CF_TEXT, block) == nullptr) GlobalFree(block);
  CloseClipboard();
}

std::string ReadClipboardText() {
  if (!OpenClipboardPatiently()) return std::string();
  std::string text;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    if (const char* data = static_cast<const char*>(GlobalLock(block))) {
      text.assign(data, strnlen(data, GlobalSize(block)));
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace platform
