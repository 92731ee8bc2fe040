// Bitmap resources of the library and the platform query that tells which loading applies.
//
// On Windows a picture is loaded from a bitmap resource of the library's module
// (bitmaps_win32.cpp, with the resources of src/resources/markers.rc); the substitute layer
// keeps a table of resource names instead, and records for each picture it hands out whether it
// was colour-mapped and which button colours it was mapped to, so that tests can see a reload
// after a colour change.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A loaded picture; 0 is none.
using BitmapHandle = std::uintptr_t;

// The platform id of the version information: 0 Win32s, 1 Windows 95 and its successors, 2 NT.
constexpr int kPlatformWin32s = 0;
constexpr int kPlatformWindows = 1;
constexpr int kPlatformNt = 2;
// The platform id of the running system; on Windows decoded from the version query's word.
int PlatformId();
// The platform id that a word of the version query stands for: its top bit is clear on NT, set
// on Win32s and on Windows 95 and its successors, which tell themselves apart by the major
// version in the low byte (below 4 on Win32s, which runs on Windows 3.1).
constexpr int PlatformIdOfVersion(std::uint32_t version) {
  if ((version & 0x80000000u) == 0) return kPlatformNt;
  return (version & 0xFFu) < 4 ? kPlatformWin32s : kPlatformWindows;
}

// Loads a bitmap resource with the three-dimensional colour mapping (its grey shades replaced
// by the current button colours); 0 when the resource is missing.
BitmapHandle LoadMappedBitmap(const std::string& resourceName);
// Loads a bitmap resource as it is (the framework's own loading); 0 when missing.
BitmapHandle LoadPlainBitmap(const std::string& resourceName);
// Releases a picture; 0 is ignored.
void ReleaseBitmap(BitmapHandle bitmap);

// The substitute layer's controls and observations (not in the Windows build).
namespace substitute {
void SetPlatformId(int id);
// Adds or removes a bitmap resource of the library.
void SetBitmapResource(const std::string& resourceName, bool present);
// Changes the button colours, as the user does in the system's settings (the colour-change
// notification itself is the caller's to deliver).
void ChangeButtonColours();
struct BitmapInfo {
  std::string resourceName;
  bool mapped = false;
  int colourGeneration = 0;  // the button colours it was mapped to
};
// The picture's description; false for a handle not loaded or already released.
bool DescribeBitmap(BitmapHandle bitmap, BitmapInfo& info);
int LiveBitmapCount();
}  // namespace substitute

}  // namespace platform
