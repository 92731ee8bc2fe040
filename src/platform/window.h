// Window handles and repainting.
//
// Host objects hold window handles as 32-bit values. The library only ever asks for a whole
// client area to be repainted; the substitute layer counts those requests per handle so that
// tests and the reference host can see them.
#pragma once

#include <cstdint>

namespace platform {

using WindowHandle = std::uint32_t;

// Asks for the whole client area of a window to be repainted, erasing the background.
void InvalidateWholeWindow(WindowHandle window);
// Number of repaint requests a window has received.
int RepaintRequests(WindowHandle window);
// The handle of the application's active window (the parent of the library's dialogs).
WindowHandle ActiveWindow();
void SetActiveWindow(WindowHandle window);

// The platform's version word, as the version query returns it.
std::uint32_t PlatformVersion();

}  // namespace platform
