// The colour-mapped bitmap button: which pictures are loaded and which names kept on each
// loading path, and the reload after a colour change.
#include "platform/bitmap_button.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bitmaps.h"

namespace {

using platform::BitmapButton;
using platform::MappedBitmapButton;
namespace substitute = platform::substitute;

class BitmapButtonTest : public ::testing::Test {
 protected:
  BitmapButtonTest() {
    for (const char* name : {"N", "S", "F", "D"}) substitute::SetBitmapResource(name, true);
  }
  ~BitmapButtonTest() override {
    for (const char* name : {"N", "S", "F", "D"}) substitute::SetBitmapResource(name, false);
    substitute::SetPlatformId(platform::kPlatformNt);
  }
  static substitute::BitmapInfo Info(const BitmapButton& button, BitmapButton::Picture which) {
    substitute::BitmapInfo info;
    EXPECT_TRUE(substitute::DescribeBitmap(button.picture(which), info)) << which;
    return info;
  }
};

TEST_F(BitmapButtonTest, LoadingPaths) {
  struct Case {
    const char* names[4];
    const char* missing;
    int result;
    const char* kept[4];  // the names kept afterwards; "" for none
  };
  const Case cases[] = {
      {{"N", "S", "F", "D"}, nullptr, 1, {"N", "S", "F", "D"}},
      {{"N", nullptr, nullptr, nullptr}, nullptr, 1, {"N", "", "", ""}},
      {{"N", "S", nullptr, nullptr}, "S", 0, {"N", "", "", ""}},
      {{"N", "S", "F", nullptr}, "S", 0, {"N", "", "F", ""}},
      {{"N", "S", "F", "D"}, "F", 0, {"N", "S", "", "D"}},
      {{"N", "S", "F", "D"}, "D", 0, {"N", "S", "F", ""}},
      {{"N", "S", nullptr, nullptr}, "N", 0, {"", "", "", ""}},
      {{"N", nullptr, nullptr, "D"}, nullptr, 1, {"N", "", "", "D"}},
  };
  for (const int platformId : {platform::kPlatformWindows, platform::kPlatformNt}) {
    substitute::SetPlatformId(platformId);
    for (const Case& c : cases) {
      if (c.missing != nullptr) substitute::SetBitmapResource(c.missing, false);
      MappedBitmapButton button;
      EXPECT_EQ(button.LoadPictures(c.names[0], c.names[1], c.names[2], c.names[3]), c.result)
          << c.missing;
      for (int i = 0; i < BitmapButton::kPictureCount; ++i) {
        const auto which = static_cast<BitmapButton::Picture>(i);
        EXPECT_EQ(button.pictureName(which), c.kept[i]) << c.missing << " " << i;
        if (*c.kept[i] != '\0') {
          EXPECT_TRUE(Info(button, which).mapped);
          EXPECT_EQ(Info(button, which).resourceName, c.kept[i]);
        }
      }
      if (c.missing != nullptr) substitute::SetBitmapResource(c.missing, true);
    }
  }
}

TEST_F(BitmapButtonTest, LoadingAgainReleasesThePicturesAndForgetsTheNames) {
  const int before = substitute::LiveBitmapCount();
  {
    MappedBitmapButton button;
    ASSERT_EQ(button.LoadPictures("N", "S", "F", "D"), 1);
    ASSERT_EQ(button.LoadPictures("S"), 1);
    EXPECT_EQ(button.pictureName(BitmapButton::kNormal), "S");
    EXPECT_EQ(button.pictureName(BitmapButton::kSelected), "");
    EXPECT_EQ(substitute::LiveBitmapCount(), before + 1);
  }
  EXPECT_EQ(substitute::LiveBitmapCount(), before) << "destruction releases the pictures";
  MappedBitmapButton button;
  EXPECT_EQ(button.LoadPictures(std::string(MappedBitmapButton::kMaxNameLength + 1, 'N').c_str()),
            0);
  EXPECT_EQ(button.pictureName(BitmapButton::kNormal), "");
}

TEST_F(BitmapButtonTest, ColourChangeReloadsMappedPicturesOnly) {
  MappedBitmapButton mapped;
  ASSERT_EQ(mapped.LoadPictures("N", "S"), 1);
  substitute::SetPlatformId(platform::kPlatformWin32s);
  MappedBitmapButton win32s;
  ASSERT_EQ(win32s.LoadPictures("N", "S"), 1);
  for (int i = 0; i < BitmapButton::kPictureCount; ++i)
    EXPECT_EQ(win32s.pictureName(static_cast<BitmapButton::Picture>(i)), "");
  EXPECT_FALSE(Info(win32s, BitmapButton::kNormal).mapped);
  const platform::BitmapHandle win32sPicture = win32s.picture(BitmapButton::kNormal);

  substitute::ChangeButtonColours();
  const int generation = Info(mapped, BitmapButton::kNormal).colourGeneration + 1;
  mapped.OnSysColorChange();
  win32s.OnSysColorChange();
  EXPECT_EQ(Info(mapped, BitmapButton::kNormal).colourGeneration, generation);
  EXPECT_EQ(Info(mapped, BitmapButton::kSelected).colourGeneration, generation);
  EXPECT_EQ(mapped.picture(BitmapButton::kFocused), 0u);
  EXPECT_EQ(win32s.picture(BitmapButton::kNormal), win32sPicture) << "no reload on Win32s";

  MappedBitmapButton empty;
  empty.OnSysColorChange();
  EXPECT_EQ(empty.picture(BitmapButton::kNormal), 0u);
}

}  // namespace
