#include "platform/window_requests.h"

#include <unordered_map>

namespace platform {
namespace {

std::unordered_map<WindowHandle, int>& Repaints() {
  static std::unordered_map<WindowHandle, int> repaints;
  return repaints;
}

}  // namespace

void CountRepaintRequest(WindowHandle window) {
  ++Repaints()[window];
}

int RepaintRequests(WindowHandle window) {
  auto it = Repaints().find(window);
  return it == Repaints().end() ? 0 : it->second;
}

}  // namespace platform
