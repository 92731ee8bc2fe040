#include "platform/window_requests.h"

#include <unordered_map>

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

void CountRepaintRequest(WindowHandle window) {
  ++State().repaints[window];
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

}  // namespace platform
