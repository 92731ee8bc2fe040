// Push buttons that show pictures.
//
// BitmapButton is the framework's: four pictures (normal, selected, focused, disabled) loaded
// from bitmap resources as they are, attached to a dialog's button control. MappedBitmapButton
// loads them with the platform's colour mapping instead, keeps their resource names and loads
// them again when the system colours change; on Win32s, which has no such mapping, it behaves
// as its base.
#pragma once

#include <array>
#include <string>

#include "platform/bitmaps.h"

namespace platform {

class Dialog;

class BitmapButton {
 public:
  enum Picture { kNormal, kSelected, kFocused, kDisabled, kPictureCount };

  BitmapButton() = default;
  virtual ~BitmapButton();
  BitmapButton(const BitmapButton&) = delete;
  BitmapButton& operator=(const BitmapButton&) = delete;

  // Loads the pictures; the last three names may be null. Nonzero when every given picture
  // was loaded.
  virtual int LoadPictures(const char* normal, const char* selected = nullptr,
                           const char* focused = nullptr, const char* disabled = nullptr);
  // Attaches the button to a control of a dialog.
  void Subclass(Dialog& dialog, int controlId);
  // Gives the control the size of the normal picture.
  void SizeToContent();
  // Asks for the whole button to be repainted, erasing the background.
  void Invalidate() { ++repaintRequests_; }
  int repaintRequests() const { return repaintRequests_; }
  // The system colour change notification.
  virtual void OnSysColorChange() {}

  BitmapHandle picture(Picture which) const { return pictures_[which]; }
  int controlId() const { return controlId_; }
  bool sizedToContent() const { return sized_; }

 protected:
  void ReleasePictures();
  // Hands the pictures to the dialog's control, which the platform draws from them.
  void ShowPictures();
  std::array<BitmapHandle, kPictureCount> pictures_{};

 private:
  Dialog* dialog_ = nullptr;
  int controlId_ = 0;
  bool sized_ = false;
  int repaintRequests_ = 0;
};

class MappedBitmapButton : public BitmapButton {
 public:
  // Longest resource name kept; a longer one is refused like a missing resource.
  static constexpr std::size_t kMaxNameLength = 259;

  MappedBitmapButton() = default;
  ~MappedBitmapButton() override = default;

  int LoadPictures(const char* normal, const char* selected = nullptr,
                   const char* focused = nullptr, const char* disabled = nullptr) override;
  // Loads again the pictures whose names are kept.
  void ReloadBitmaps();
  void OnSysColorChange() override;

  // The kept resource name of a picture; empty when none.
  const std::string& pictureName(Picture which) const { return pictureName_[which]; }

 private:
  int LoadMappedPictures(const char* normal, const char* selected, const char* focused,
                         const char* disabled);
  std::array<std::string, kPictureCount> pictureName_;
};

}  // namespace platform
