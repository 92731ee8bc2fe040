// Window handles and repainting on Windows: repaint requests go to the real window, the version
// query to the platform. The requests are counted per handle as in the substitute layer, and
// the active window is the one the host names.
#include <windows.h>

#include <cstdint>
#include <unordered_map>

#include "platform/window.h"

namespace platform {
namespace {

struct WindowState {
  std::unordered_map<WindowHandle, int> repaints;
  WindowHandle active = 0;
};

WindowState& State() {
  static WindowState state;
  return state;
}

}  // namespace

void InvalidateWholeWindow(WindowHandle window) {
  ++State().repaints[window];
  // Handle 0 would ask every window of the desktop to repaint.
  if (window != 0) {
    InvalidateRect(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)), nullptr, TRUE);
  }
}

int RepaintRequests(WindowHandle window) {
  auto it = State().repaints.find(window);
  return it == State().repaints.end() ? 0 : it->second;
}

WindowHandle ActiveWindow() {
  return State().active;
}

void SetActiveWindow(WindowHandle window) {
  State().active = window;
}

std::uint32_t PlatformVersion() {
  return static_cast<std::uint32_t>(GetVersion());
}

}  // namespace platform
