// The variable selection dialog: up to four variable fields of an analysis set-up filled from
// the list of the host's worksheet columns. One field is the current target; its marker button
// shows the current-target pictures, the others the other-target pictures. Choosing a column
// through a marker writes its name into the current target; the fields can also be typed into,
// cut from or edited through the host. OK checks every name.
#pragma once

#include <string>

#include "dialogs/dialog_conventions.h"
#include "platform/bitmap_button.h"

class VariableSelectionDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 680;
  static constexpr int kHelpTopic = 13086;
  static constexpr int kFieldCount = 4;
  static constexpr int kColumnList = 114;
  static constexpr int kSortedCheck = 115;
  // Fields 1 to 4: edit boxes and their marker buttons.
  static constexpr int kFieldEdits[kFieldCount] = {116, 122, 261, 117};
  static constexpr int kMarkers[kFieldCount] = {119, 120, 121, 244};
  static constexpr int kEditButton = 262;
  static constexpr int kCutButton = 263;
  static constexpr std::size_t kMaxTextLength = 64;
  // Picture pairs (normal, pressed) of the current target's marker and of the others.
  static constexpr const char* kCurrentPicture = "MARKER_CURRENT";
  static constexpr const char* kCurrentPressedPicture = "MARKER_CURRENT_DOWN";
  static constexpr const char* kOtherPicture = "MARKER_OTHER";
  static constexpr const char* kOtherPressedPicture = "MARKER_OTHER_DOWN";

  VariableSelectionDialog();

  // Makes field k (1..4) the current target and moves the current-target pictures to its
  // marker.
  virtual void SelectTarget(int field);

  int sortedList = 1;
  std::string variableText[kFieldCount];
  int currentTarget = 1;
  std::string scratchText;
  platform::MappedBitmapButton markerButton[kFieldCount];

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
  void OnOK() override;
  void OnCommand(int controlId) override;
  void OnFocusChanged(int controlId) override;

 private:
  void FillColumnList();
  void MarkerClicked(int field);
  void ToggleSorting();
  void EditThroughHost();
  int CurrentEdit() const { return kFieldEdits[currentTarget - 1]; }
};
