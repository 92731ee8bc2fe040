// The dialog base class of the substitute framework.
//
// A dialog keeps the state of its controls in a map (text, check state, enabled, visible, list
// items and selection, edit selection) and implements the messages that the library's dialogs
// send. It is run by DoModal through the installed modal driver, which opens it (the
// initialisation handler runs), works its controls as a user would and presses its buttons.
// Data exchange moves control values into members and back; a failed exchange or check keeps the
// dialog open.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/modal_driver.h"
#include "platform/refusal.h"
#include "platform/window.h"

namespace platform {

class BitmapButton;

struct ControlState {
  std::string text;
  int check = 0;
  bool enabled = true;
  bool visible = true;
  std::vector<std::string> items;
  int selection = -1;
  bool sorted = false;  // a list box with the sorted style
  int editSelectionStart = 0;
  int editSelectionEnd = 0;
  // A button that shows pictures: its normal and pressed pictures (BitmapHandle values, 0 for
  // none) and whether it takes the normal picture's size.
  std::uintptr_t picture = 0;
  std::uintptr_t pressedPicture = 0;
  bool sizedToPicture = false;
  BitmapButton* pictureButton = nullptr;  // the button object that loads them
};

class Dialog;

// One run of a dialog's data exchange, in one direction.
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}
  Dialog& dialog() const { return dialog_; }
  bool saving() const { return saving_; }
  bool failed() const { return failed_; }
  // Marks the exchange as failed on a control, refused by `check` (a rule of the dialog's own
  // when none is named); the control gets the focus with its text selected, and later exchanges
  // of this run do nothing.
  void Fail(int controlId, const Check& check = Check::Rule(0));
  int failedControl() const { return failedControl_; }
  // The control most recently exchanged; a range check refers to it.
  int lastControl() const { return lastControl_; }
  void setLastControl(int id) { lastControl_ = id; }

 private:
  Dialog& dialog_;
  bool saving_;
  bool failed_ = false;
  int failedControl_ = 0;
  int lastControl_ = 0;
};

class Dialog {
 public:
  explicit Dialog(int templateId);
  Dialog(int templateId, WindowHandle parent);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog modally through the installed driver; returns kIdOk or kIdCancel.
  int DoModal();

  int templateId() const { return templateId_; }
  WindowHandle parent() const { return parent_; }

  // Driver side: open (runs the initialisation handler), press a button, look at the outcome.
  bool Open();
  void PressButton(int controlId);
  // Moves the focus to a control, as a click or the tab key does.
  void FocusControl(int controlId);
  bool isOpen() const { return open_; }
  int endResult() const { return endResult_; }
  // The last refusal since a button was pressed: which control a check refused and why (the
  // message is the driver's to add, since it shows it). Not refused when nothing was.
  const Refusal& refusal() const { return refusal_; }
  // What the initialisation handler answered: true when the framework is to set the focus.
  bool focusLeftToFramework() const { return focusLeftToFramework_; }
  // Every control the dialog has touched, by id.
  const std::map<int, ControlState>& controls() const { return controls_; }
  // Asks that the dialog take the size of its shown controls once it is open (a dialog that
  // hides the rows it does not use); whether it asked.
  void FitToShownControls() { fitToShownControls_ = true; }
  bool fitsToShownControls() const { return fitToShownControls_; }

  // Control messages.
  ControlState& Item(int controlId);
  const ControlState* FindItem(int controlId) const;
  bool HasItem(int controlId) const { return FindItem(controlId) != nullptr; }
  void SetItemText(int controlId, const std::string& text);
  std::string GetItemText(int controlId) const;
  void EnableItem(int controlId, bool enable);
  bool IsItemEnabled(int controlId) const;
  void ShowItem(int controlId, bool show);
  bool IsItemVisible(int controlId) const;
  void CheckButton(int controlId, int state);
  int IsButtonChecked(int controlId) const;
  // Adds a list entry: in its alphabetical place (letter case ignored) in a sorted list, at the
  // end otherwise. Returns its index.
  int ListAddString(int controlId, const std::string& text);
  // Inserts a list entry at an index (-1: at the end), also in a sorted list. Returns its index.
  int ListInsertString(int controlId, int index, const std::string& text);
  // Empties a list.
  void ListResetContent(int controlId);
  void SetListSorted(int controlId, bool sorted) { Item(controlId).sorted = sorted; }
  void ListSetSelection(int controlId, int index);
  int ListGetSelection(int controlId) const;
  // Length of the edit control's text (its line-length query for the current line).
  int EditLineLength(int controlId) const;
  void SetEditSelection(int controlId, int start, int end);
  // The edit control's selection (start, end), kept within its text.
  void GetEditSelection(int controlId, int& start, int& end) const;
  // Replaces the edit control's selection by a text; the caret follows the text. (The undo flag
  // of the platform's message has no counterpart here.)
  void EditReplaceSelection(int controlId, const std::string& text);
  // Deletes the edit control's selection (the clear message).
  void EditClear(int controlId);
  // Moves the edit control's selection to the clipboard (the cut message).
  void EditCut(int controlId);
  // Scrolls the caret into view: the substitute shows every text whole.
  void EditScrollCaret(int /*controlId*/) {}
  // A list entry's text; the empty text for an index outside the list.
  std::string ListGetText(int controlId, int index) const;
  void SetCaption(const std::string& caption) { caption_ = caption; }
  const std::string& caption() const { return caption_; }
  void SetFocusItem(int controlId) { focus_ = controlId; }
  int focusItem() const { return focus_; }

  // Radio buttons: a group is named by its first control id.
  void DefineRadioGroup(int firstId, std::vector<int> controlIds);
  const std::vector<int>* RadioGroup(int firstId) const;

  // Runs the data exchange; false when an exchange or check failed.
  bool UpdateData(bool saving);
  // Notes that a check refused the value of a control (its text as it is now), for whoever runs
  // the dialog; RefuseControl also gives the control the focus, as a refused exchange does.
  void NoteRefusal(int controlId, const Check& check);
  void RefuseControl(int controlId, const Check& check);
  void EndDialog(int result);

 protected:
  // The initialisation handler. The base loads the controls from the members and returns true
  // (let the framework set the focus).
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& exchange);
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnHelp();
  virtual void OnCommand(int controlId);
  // A control received the focus.
  virtual void OnFocusChanged(int /*controlId*/) {}

 private:
  int templateId_;
  WindowHandle parent_;
  std::map<int, ControlState> controls_;
  std::map<int, std::vector<int>> radioGroups_;
  std::string caption_;
  int focus_ = 0;
  Refusal refusal_;
  bool open_ = false;
  bool focusLeftToFramework_ = true;
  bool fitToShownControls_ = false;
  int endResult_ = kIdCancel;
};

// The framework's exchanges. Loading writes a member into its control; saving reads it back and
// fails (with the framework's message) when the text does not hold a value of the member's type.
void ExchangeText(DataExchange& exchange, int controlId, std::string& value);
void ExchangeInt(DataExchange& exchange, int controlId, int& value);
void ExchangeReal(DataExchange& exchange, int controlId, double& value);
void ExchangeCheck(DataExchange& exchange, int controlId, int& value);
void ExchangeRadio(DataExchange& exchange, int firstControlId, int& value);
void ExchangeListSelection(DataExchange& exchange, int controlId, int& value);
// Refuses a text longer than maxChars while saving.
void ValidateMaxChars(DataExchange& exchange, const std::string& value, std::size_t maxChars);

// Text of a double as the framework writes it into an edit control.
std::string FormatExchangeReal(double value);

}  // namespace platform
