// Plays the user on the real dialogs of the library from a second thread, while the host's
// user-interface thread is inside an entry that runs them: finds each dialog and message box,
// reads their controls, types into fields, clicks buttons and selects list entries as a person
// does, and waits for the dialog to take it in. Every wait has a time limit; what goes wrong is
// noted (failures()) rather than asserted, for the test thread to report.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace winhost {

class ScreenPlayer {
 public:
  explicit ScreenPlayer(DWORD uiThread) : uiThread_(uiThread) {}

  // The next dialog of the user-interface thread that is not `other` (a visible dialog window
  // without an owner among the library's message boxes); nullptr when none opened in time.
  HWND WaitForDialog(HWND other = nullptr);
  // The message box that `owner` opened; nullptr when none opened in time.
  HWND WaitForMessageBox(HWND owner);
  // Waits until a window is gone; false when it is still there after the time limit.
  bool WaitUntilClosed(HWND window);

  // The text of a message box (its longest label).
  static std::string MessageText(HWND box);
  static std::string Text(HWND window);
  // The ids among `ids` that the dialog has no control for.
  static std::vector<int> MissingControls(HWND dialog, const std::vector<int>& ids);
  // Texts of labels, buttons, check boxes and radio buttons that do not fit their control with
  // the dialog's font, each with its control id.
  static std::vector<std::string> ClippedTexts(HWND dialog);

  // Types text into a field as a person does: its text is selected and each character typed.
  void Type(HWND dialog, int id, const std::string& text);
  // Clicks a button (push button, check box, radio button); returns at once, since the click
  // may open a modal window.
  void Click(HWND dialog, int id);
  // Clicks a button that opens no window, and returns once the dialog has taken the click.
  void Press(HWND dialog, int id);
  // Selects a list entry as a click on it does.
  void Select(HWND dialog, int id, int index);
  // Double-clicks the selected entry of a list.
  void DoubleClick(HWND dialog, int id);
  // Moves the keyboard focus to a control, as a click into it or the tab key does.
  void FocusOn(HWND dialog, int id);
  // Selects characters start to end of a field.
  void SelectText(HWND dialog, int id, int start, int end);
  // Asks for the dialog's help, as the context-help key does, and returns once the dialog has
  // taken the request (for a request that opens no window of the library's).
  void AskForHelp(HWND dialog);
  // Clicks the button of a message box with that id (IDOK, IDYES, IDNO).
  void Answer(HWND box, int button);
  // The control that has the keyboard focus in the user-interface thread.
  HWND Focus() const;
  // Lets the user-interface thread take in what was sent and posted to it.
  void Settle(HWND dialog);

  // Cancels every dialog and answers every message box of the user-interface thread until
  // `done` says the entry returned (after a failed step, so that the test can go on).
  void CloseEverything(const std::function<bool()>& done);

  void Fail(const std::string& what) { failures_.push_back(what); }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  std::vector<HWND> VisibleDialogs() const;

  DWORD uiThread_;
  std::vector<std::string> failures_;
};

}  // namespace winhost
