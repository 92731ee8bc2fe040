#include "platform/bitmap_button.h"

#include "platform/dialog.h"

namespace platform {

namespace {

BitmapHandle LoadMappedChecked(const std::string& name) {
  if (name.empty() || name.size() > MappedBitmapButton::kMaxNameLength) return 0;
  return LoadMappedBitmap(name);
}

}  // namespace

BitmapButton::~BitmapButton() {
  ReleasePictures();
}

void BitmapButton::ReleasePictures() {
  for (BitmapHandle& picture : pictures_) {
    ReleaseBitmap(picture);
    picture = 0;
  }
}

void BitmapButton::ShowPictures() {
  if (dialog_ == nullptr) return;
  ControlState& control = dialog_->Item(controlId_);
  control.picture = pictures_[kNormal];
  control.pressedPicture = pictures_[kSelected];
  control.sizedToPicture = sized_;
  control.pictureButton = this;
}

int BitmapButton::LoadPictures(const char* normal, const char* selected, const char* focused,
                               const char* disabled) {
  ReleasePictures();
  int result = 1;
  if (normal == nullptr || (pictures_[kNormal] = LoadPlainBitmap(normal)) == 0) {
    result = 0;
  } else {
    const char* names[] = {selected, focused, disabled};
    for (int i = 0; i < 3; ++i) {
      if (names[i] == nullptr) continue;
      pictures_[i + 1] = LoadPlainBitmap(names[i]);
      if (pictures_[i + 1] == 0) result = 0;
    }
  }
  ShowPictures();
  return result;
}

void BitmapButton::Subclass(Dialog& dialog, int controlId) {
  dialog_ = &dialog;
  controlId_ = controlId;
  ShowPictures();
}

void BitmapButton::SizeToContent() {
  sized_ = pictures_[kNormal] != 0;
  ShowPictures();
}

int MappedBitmapButton::LoadPictures(const char* normal, const char* selected, const char* focused,
                                     const char* disabled) {
  if (PlatformId() == kPlatformWin32s)
    return BitmapButton::LoadPictures(normal, selected, focused, disabled);
  const int result = LoadMappedPictures(normal, selected, focused, disabled);
  ShowPictures();
  return result;
}

int MappedBitmapButton::LoadMappedPictures(const char* normal, const char* selected,
                                           const char* focused, const char* disabled) {
  ReleasePictures();
  for (std::string& name : pictureName_) name.clear();
  if (normal == nullptr || (pictures_[kNormal] = LoadMappedChecked(normal)) == 0) return 0;
  pictureName_[kNormal] = normal;
  int result = 1;
  // A missing selected or focused picture is noted and the others are still loaded; a missing
  // disabled picture ends the loading.
  const char* names[] = {selected, focused, disabled};
  for (int i = 0; i < 3; ++i) {
    if (names[i] == nullptr) continue;
    const int which = i + 1;
    pictures_[which] = LoadMappedChecked(names[i]);
    if (pictures_[which] == 0) {
      if (which == kDisabled) return 0;
      result = 0;
      continue;
    }
    pictureName_[which] = names[i];
  }
  return result;
}

void MappedBitmapButton::ReloadBitmaps() {
  ReleasePictures();
  for (int which = 0; which < kPictureCount; ++which) {
    if (!pictureName_[which].empty()) pictures_[which] = LoadMappedChecked(pictureName_[which]);
  }
  ShowPictures();
}

void MappedBitmapButton::OnSysColorChange() {
  if (!pictureName_[kNormal].empty()) ReloadBitmaps();
}

}  // namespace platform
