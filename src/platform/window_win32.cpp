// Window handles and repainting on Windows: repaint requests go to the real window, the active
// window is the system's (of the calling thread), the version query the platform's. Repaint
// requests are also counted per handle, as in the substitute layer.
#include <windows.h>

#include <cstdint>

#include "platform/window.h"
#include "platform/window_requests.h"

namespace platform {
namespace {

HWND Window(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

}  // namespace

WindowHandle ActiveWindow() {
  return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(GetActiveWindow()));
}

void SetActiveWindow(WindowHandle window) {
  ::SetActiveWindow(Window(window));
}

void InvalidateWholeWindow(WindowHandle window) {
  CountRepaintRequest(window);
  // Handle 0 would ask every window of the desktop to repaint.
  if (window != 0) {
    InvalidateRect(Window(window), nullptr, TRUE);
  }
}

std::uint32_t PlatformVersion() {
  return static_cast<std::uint32_t>(GetVersion());
}

}  // namespace platform
