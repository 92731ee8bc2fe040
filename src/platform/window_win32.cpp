// Window handles and repainting on Windows: repaint requests go to the real window, the version
// query to the platform. The requests are also counted per handle, as in the substitute layer.
#include <windows.h>

#include <cstdint>

#include "platform/window.h"
#include "platform/window_requests.h"

namespace platform {

void InvalidateWholeWindow(WindowHandle window) {
  CountRepaintRequest(window);
  // Handle 0 would ask every window of the desktop to repaint.
  if (window != 0) {
    InvalidateRect(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)), nullptr, TRUE);
  }
}

std::uint32_t PlatformVersion() {
  return static_cast<std::uint32_t>(GetVersion());
}

}  // namespace platform
