// The bitmap layer's Windows backend against the platform's own calls: pictures are real bitmaps
// loaded from the library's resources, a missing resource gives none, the colour mapping puts
// the user's button colours where the pictures have the three greys (and follows a change of
// them through the button's reload), and the platform id comes from the version query.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/bitmap_button.h"
#include "platform/bitmaps.h"
#include "platform/window.h"

namespace {

using platform::BitmapButton;
using platform::BitmapHandle;
using platform::MappedBitmapButton;

// Resources of src/resources/markers.rc, and a name that none has.
constexpr const char* kCurrent = "MARKER_CURRENT";
constexpr const char* kCurrentDown = "MARKER_CURRENT_DOWN";
constexpr const char* kOther = "MARKER_OTHER";
constexpr const char* kOtherDown = "MARKER_OTHER_DOWN";
constexpr const char* kMissing = "NO_SUCH_PICTURE";

// Pixels of the pictures (scripts/make-marker-bitmaps.py draws them there): the face grey in
// every picture, the light and shadow greys and white in a raised one, black in kCurrent.
constexpr POINT kFacePixel = {2, 2};
constexpr POINT kLightPixel = {1, 1};
constexpr POINT kShadowPixel = {14, 14};
constexpr POINT kWhitePixel = {0, 0};
constexpr POINT kBlackPixel = {6, 8};

HBITMAP Bitmap(BitmapHandle handle) {
  return reinterpret_cast<HBITMAP>(handle);
}

// A pixel of a picture, and a colour as the picture can hold it, so that a display of fewer
// colours than 24 bits compares like with like.
class PixelReader {
 public:
  PixelReader() : dc_(CreateCompatibleDC(nullptr)) {}
  ~PixelReader() { DeleteDC(dc_); }
  PixelReader(const PixelReader&) = delete;
  PixelReader& operator=(const PixelReader&) = delete;

  COLORREF Pixel(BitmapHandle picture, POINT at) const {
    HGDIOBJ old = SelectObject(dc_, Bitmap(picture));
    const COLORREF colour = GetPixel(dc_, at.x, at.y);
    SelectObject(dc_, old);
    return colour;
  }
  // The pictures are bitmaps of the screen's format: the screen's nearest colour.
  static COLORREF Shown(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    const COLORREF nearest = GetNearestColor(screen, colour);
    ReleaseDC(nullptr, screen);
    return nearest;
  }

 private:
  HDC dc_;
};

TEST(Win32Bitmaps, APresentResourceLoadsAsABitmapOfItsSizeAndAMissingOneAsNone) {
  for (const bool mapped : {false, true}) {
    const BitmapHandle picture =
        mapped ? platform::LoadMappedBitmap(kCurrent) : platform::LoadPlainBitmap(kCurrent);
    ASSERT_NE(picture, 0u) << mapped;
    BITMAP info{};
    ASSERT_EQ(GetObjectA(Bitmap(picture), sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    platform::ReleaseBitmap(picture);
    EXPECT_EQ(GetObjectA(Bitmap(picture), sizeof info, &info), 0) << "released";

    for (const char* name : {kMissing, "", "#4711"}) {
      EXPECT_EQ(mapped ? platform::LoadMappedBitmap(name) : platform::LoadPlainBitmap(name), 0u)
          << name;
    }
  }
  platform::ReleaseBitmap(0);
}

TEST(Win32Bitmaps, TheMappingPutsTheButtonColoursWhereThePictureHasTheThreeGreys) {
  PixelReader reader;
  const BitmapHandle plain = platform::LoadPlainBitmap(kCurrent);
  const BitmapHandle mapped = platform::LoadMappedBitmap(kCurrent);
  ASSERT_NE(plain, 0u);
  ASSERT_NE(mapped, 0u);
  const struct {
    POINT at;
    COLORREF drawn;  // as the resource has it
    int systemColour;
  } greys[] = {{kFacePixel, RGB(192, 192, 192), COLOR_3DFACE},
               {kLightPixel, RGB(223, 223, 223), COLOR_3DLIGHT},
               {kShadowPixel, RGB(128, 128, 128), COLOR_3DSHADOW}};
  for (const auto& g : greys) {
    EXPECT_EQ(reader.Pixel(plain, g.at), reader.Shown(g.drawn)) << g.systemColour;
    EXPECT_EQ(reader.Pixel(mapped, g.at), reader.Shown(GetSysColor(g.systemColour)))
        << g.systemColour;
  }
  for (const BitmapHandle picture : {plain, mapped}) {
    EXPECT_EQ(reader.Pixel(picture, kBlackPixel), reader.Shown(RGB(0, 0, 0)));
    EXPECT_EQ(reader.Pixel(picture, kWhitePixel), reader.Shown(RGB(255, 255, 255)));
  }
  platform::ReleaseBitmap(plain);
  platform::ReleaseBitmap(mapped);
}

// The button's loading paths with the real resources: which pictures are loaded and which
// names kept when one of them is missing.
TEST(Win32Bitmaps, TheMappedButtonsLoadingPaths) {
  const struct {
    const char* names[4];
    int result;
    bool kept[4];
  } cases[] = {
      {{kCurrent, kCurrentDown, kOther, kOtherDown}, 1, {true, true, true, true}},
      {{kCurrent, kMissing, nullptr, nullptr}, 0, {true, false, false, false}},
      {{kCurrent, kMissing, kOther, kOtherDown}, 0, {true, false, true, true}},
      {{kCurrent, kCurrentDown, kOther, kMissing}, 0, {true, true, true, false}},
      {{kMissing, kCurrentDown, nullptr, nullptr}, 0, {false, false, false, false}},
  };
  ASSERT_NE(platform::PlatformId(), platform::kPlatformWin32s);
  for (const auto& c : cases) {
    MappedBitmapButton button;
    EXPECT_EQ(button.LoadPictures(c.names[0], c.names[1], c.names[2], c.names[3]), c.result);
    for (int i = 0; i < BitmapButton::kPictureCount; ++i) {
      const auto which = static_cast<BitmapButton::Picture>(i);
      EXPECT_EQ(button.pictureName(which), c.kept[i] ? c.names[i] : "") << c.names[0] << i;
      EXPECT_EQ(button.picture(which) != 0, c.kept[i]) << c.names[0] << i;
    }
  }
}

// A change of the button colours reaches a mapped button's pictures through its reload; the
// framework's button keeps the greys. The colour is set back afterwards.
TEST(Win32Bitmaps, AColourChangeReachesTheMappedButtonThroughItsReload) {
  PixelReader reader;
  const INT element = COLOR_3DFACE;
  const COLORREF before = GetSysColor(element);
  const COLORREF changed = RGB(32, 128, 64);
  MappedBitmapButton mapped;
  BitmapButton plain;
  ASSERT_EQ(mapped.LoadPictures(kOther, kOtherDown), 1);
  ASSERT_EQ(plain.LoadPictures(kOther, kOtherDown), 1);

  ASSERT_TRUE(SetSysColors(1, &element, &changed));
  EXPECT_EQ(reader.Pixel(mapped.picture(BitmapButton::kNormal), kFacePixel), reader.Shown(before))
      << "a loaded picture keeps the colours it was mapped to";
  mapped.OnSysColorChange();
  plain.OnSysColorChange();
  const COLORREF afterReload[] = {reader.Pixel(mapped.picture(BitmapButton::kNormal), kFacePixel),
                                  reader.Pixel(mapped.picture(BitmapButton::kSelected), kFacePixel),
                                  reader.Pixel(plain.picture(BitmapButton::kNormal), kFacePixel)};
  SetSysColors(1, &element, &before);

  EXPECT_EQ(afterReload[0], reader.Shown(changed));
  EXPECT_EQ(afterReload[1], reader.Shown(changed));
  EXPECT_EQ(afterReload[2], reader.Shown(RGB(192, 192, 192)));
  EXPECT_EQ(mapped.pictureName(BitmapButton::kSelected), kOtherDown);
}

TEST(Win32Bitmaps, ThePlatformIdComesFromTheVersionQuery) {
  // Words GetVersion returns: NT 4.0 and 6.1, Windows 95 and 98, Win32s on Windows 3.1 and 3.11.
  const struct {
    std::uint32_t version;
    int id;
  } words[] = {{0x05650004u, platform::kPlatformNt},      {0x1DB10106u, platform::kPlatformNt},
               {0xC3B60004u, platform::kPlatformWindows}, {0xC0000A04u, platform::kPlatformWindows},
               {0x80000A03u, platform::kPlatformWin32s},  {0x80000B03u, platform::kPlatformWin32s}};
  for (const auto& w : words)
    EXPECT_EQ(platform::PlatformIdOfVersion(w.version), w.id) << w.version;
  EXPECT_EQ(platform::PlatformId(),
            platform::PlatformIdOfVersion(static_cast<std::uint32_t>(GetVersion())));
}

}  // namespace
