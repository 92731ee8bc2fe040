// What the application object asks of the system: the shape of the mouse cursor and the
// clipboard. The substitute layer (application_backend.cpp) keeps the clipboard's text in the
// process and has no cursor to change; the Windows backend (application_backend_win32.cpp)
// uses the system's own calls.
#pragma once

#include <string>

namespace platform {

// Shows the system's wait cursor (on) or the cursor that was shown before it (off).
void ShowWaitCursorShape(bool on);
void WriteClipboardText(const std::string& text);
std::string ReadClipboardText();

}  // namespace platform
