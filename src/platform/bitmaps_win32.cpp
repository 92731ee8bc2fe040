// Bitmap resources on Windows: pictures are bitmap resources of the module that holds the
// library (statmods.dll, or the program the library is linked into), loaded with the
// platform's own calls; the version query tells Win32s, which has no colour mapping, apart.
#include <windows.h>

#include <cstdint>

#include "platform/bitmaps.h"
#include "platform/resource_module_win32.h"
#include "platform/window.h"

namespace platform {

namespace {

BitmapHandle FromBitmap(HANDLE bitmap) {
  return reinterpret_cast<BitmapHandle>(bitmap);
}

}  // namespace

int PlatformId() {
  return PlatformIdOfVersion(PlatformVersion());
}

BitmapHandle LoadMappedBitmap(const std::string& resourceName) {
  // Natural size; LR_LOADMAP3DCOLORS (0x1000) replaces the greys 128, 192 and 223 of the
  // picture's colour table by the shadow, face and light colours of the user's buttons.
  return FromBitmap(
      LoadImageA(ResourceModule(), resourceName.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

BitmapHandle LoadPlainBitmap(const std::string& resourceName) {
  return FromBitmap(LoadBitmapA(ResourceModule(), resourceName.c_str()));
}

void ReleaseBitmap(BitmapHandle bitmap) {
  if (bitmap != 0) DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap));
}

}  // namespace platform
