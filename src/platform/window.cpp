// The substitute window layer: a repaint request is only counted, the active window is whatever
// was last made active, and the version query answers a fixed version.
#include "platform/window.h"

#include "platform/window_requests.h"

namespace platform {
namespace {

WindowHandle& Active() {
  static WindowHandle active = 0;
  return active;
}

}  // namespace

WindowHandle ActiveWindow() {
  return Active();
}

void SetActiveWindow(WindowHandle window) {
  Active() = window;
}

void InvalidateWholeWindow(WindowHandle window) {
  CountRepaintRequest(window);
}

// The substitute reports itself as version 6.1 of the platform (low byte major, next minor).
std::uint32_t PlatformVersion() {
  return 0x0106u;
}

}  // namespace platform
