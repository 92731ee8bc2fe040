// Bookkeeping shared by both backends of the window layer: repaint requests counted per handle.
#pragma once

#include "platform/window.h"

namespace platform {

// Counts one repaint request of a window.
void CountRepaintRequest(WindowHandle window);

}  // namespace platform
