/*
 * Finds the visible dialogs of one other thread and works their controls through window messages.
 * The waiting methods poll those dialogs until one matches or the time limit passes. Clicks that
 * may open a modal window are posted, because a sent one would not come back until that window
 * closed; typing and list selection are sent, so their effect is in place on return. A problem
 * noted through Fail does not stop the caller, which therefore has to cope with a null window from
 * a wait.
 */
#include "screen_player.h"

#include <algorithm>

namespace winhost {
namespace {

// How long a dialog may take to open, close or take a keystroke in (a slow machine under an
// emulator), and how often it is looked at meanwhile.
constexpr DWORD kTimeLimitMs = 20000;
constexpr DWORD kPollMs = 20;
// Room beside a check box's or radio button's text for its box.
constexpr int kBoxAllowancePixels = 18;

// The system gives this class to message boxes as well as dialogs, so callers look at the owner to
// tell the two apart. A longer class name is cut to fit the buffer and still cannot match.
bool IsDialogWindow(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpA(name, "#32770") == 0;
}

// The condition is tested before the clock, so it runs at least once. The unsigned subtraction
// stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32 ms.
template <typename Condition>
bool WaitFor(Condition condition) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > kTimeLimitMs) return false;
    Sleep(kPollMs);
  }
  return true;
}

std::string ClassName(HWND window) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The text as a label shows it: "&&" is an ampersand, a single "&" marks the next letter.
std::string Shown(const std::string& text) {
  // "Save && E&xit" becomes "Save & Exit": each "&" is skipped and the character after it copied,
  // whatever it is. A lone "&" at the very end has nothing to mark and is kept.
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

BOOL CALLBACK CollectVisibleDialog(HWND window, LPARAM found) {
  if (IsDialogWindow(window) && IsWindowVisible(window)) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  // TRUE keeps the enumeration going, so every dialog of the thread is gathered and not just the
  // first.
  return TRUE;
}

}  // namespace

std::vector<HWND> ScreenPlayer::VisibleDialogs() const {
  std::vector<HWND> dialogs;
  EnumThreadWindows(uiThread_, CollectVisibleDialog, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}

HWND ScreenPlayer::WaitForDialog(HWND other) {
  HWND found = nullptr;
  // The result of WaitFor is not needed: found stays null when the time runs out.
  WaitFor([&] {
    for (HWND window : VisibleDialogs()) {
      // A message box is owned by the dialog that opened it; a dialog by the host's window.
      HWND owner = GetWindow(window, GW_OWNER);
      if (window == other || (owner != nullptr && IsDialogWindow(owner))) continue;
      found = window;
      return true;
    }
    return false;
  });
  if (found == nullptr) Fail("no dialog opened");
  return found;
}

HWND ScreenPlayer::WaitForMessageBox(HWND owner) {
  HWND found = nullptr;
  WaitFor([&] {
    for (HWND window : VisibleDialogs()) {
      // The owner has to match exactly, so a box opened by a different dialog is not taken for
      // this one.
      if (window != owner && GetWindow(window, GW_OWNER) == owner) {
        found = window;
        return true;
      }
    }
    return false;
  });
  if (found == nullptr) Fail("no message box opened");
  return found;
}

bool ScreenPlayer::WaitUntilClosed(HWND window) {
  // A hidden window counts as closed too, since a dialog may be hidden before it is destroyed.
  if (WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); })) return true;
  Fail("a window stayed open");
  return false;
}

std::string ScreenPlayer::Text(HWND window) {
  char text[1024] = {};
  // WM_GETTEXT reaches a window of another thread; GetWindowText would not ask it.
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  // The buffer starts zeroed, so a window that gives no text yields "". Longer texts are cut at
  // 1023 characters.
  return text;
}

std::string ScreenPlayer::MessageText(HWND box) {
  std::string longest;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    // A message box's icon is a Static control as well; taking the longest text passes over it.
    if (lstrcmpiA(ClassName(child).c_str(), "Static") != 0) continue;
    const std::string text = Text(child);
    if (text.size() > longest.size()) longest = text;
  }
  return longest;
}

std::vector<int> ScreenPlayer::MissingControls(HWND dialog, const std::vector<int>& ids) {
  std::vector<int> missing;
  for (int id : ids) {
    if (GetDlgItem(dialog, id) == nullptr) missing.push_back(id);
  }
  return missing;
}

std::vector<std::string> ScreenPlayer::ClippedTexts(HWND dialog) {
  std::vector<std::string> clipped;
  HDC dc = GetDC(dialog);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::string kind = ClassName(child);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    // These low style bits name a button's kind only for the Button class; for a label they mean
    // something else, so each use of type is tied to isButton.
    const LONG type = style & BS_TYPEMASK;
    const bool isStatic = lstrcmpiA(kind.c_str(), "Static") == 0;
    const bool isButton = lstrcmpiA(kind.c_str(), "Button") == 0;
    if (!isStatic && !(isButton && type != BS_GROUPBOX && type != BS_OWNERDRAW)) continue;
    const std::string text = Text(child);
    if (Shown(text).empty()) continue;
    RECT client = {};
    GetClientRect(child, &client);
    const bool boxed = isButton && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                                    type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
    // A label breaks its lines at its width; a button's text stays on one line, beside the box
    // of a check box or radio button, or within a push button's frame.
    int room = client.right - client.left;
    // In a control 100 pixels wide a check box's text has 82 pixels; a push button's text has 96,
    // and a label's the full 100.
    if (boxed) room -= kBoxAllowancePixels;
    if (isButton && !boxed) room -= 4;
    RECT needed = {0, 0, room, 0};
    // The control's own font has to be selected, or the text would be measured in the device
    // context's default font.
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing and only resizes the rectangle. A label grows downwards with its
    // lines, and wider only when one word exceeds the room; a single line grows to the right.
    // Hence both sides are compared below.
    DrawTextA(dc, text.c_str(), -1, &needed,
              DT_CALCRECT | (isStatic ? DT_WORDBREAK : DT_SINGLELINE));
    // The font belongs to the dialog, so the old one goes back before the device context is
    // released.
    SelectObject(dc, old);
    if (needed.right > room || needed.bottom > client.bottom - client.top) {
      clipped.push_back(std::to_string(GetDlgCtrlID(child)) + " \"" + Shown(text) + "\" needs " +
                        std::to_string(needed.right) + " x " + std::to_string(needed.bottom) +
                        " of " + std::to_string(room) + " x " +
                        std::to_string(client.bottom - client.top) + " pixels");
    }
  }
  ReleaseDC(dialog, dc);
  return clipped;
}

void ScreenPlayer::Settle(HWND dialog) {
  // A message sent to the dialog returns once its thread has taken everything before it.
  DWORD_PTR result = 0;
  // The limit keeps a stuck dialog from holding up the player for good. A timeout here is not
  // noted as a failure.
  SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, kTimeLimitMs, &result);
}

void ScreenPlayer::Type(HWND dialog, int id, const std::string& text) {
  HWND field = GetDlgItem(dialog, id);
  if (field == nullptr) {
    Fail("no field " + std::to_string(id) + " to type into");
    return;
  }
  // With everything selected, the first typed character replaces the old text.
  SendMessageA(field, EM_SETSEL, 0, -1);
  // Empty text has no first character to replace the selection, so it is deleted outright.
  if (text.empty()) SendMessageA(field, WM_CLEAR, 0, 0);
  for (char c : text) {
    if (c == '\n') {
      // The Enter key arrives as a carriage return, which is what an edit control expects for a
      // new line.
      SendMessageA(field, WM_CHAR, '\r', 0);
      continue;
    }
    // Without the cast, a character above 127 could be sign-extended: 0xE9 would arrive as
    // 0xFFFFFFE9 and not as 0xE9.
    SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  Settle(dialog);
}

void ScreenPlayer::Click(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button == nullptr) {
    Fail("no button " + std::to_string(id) + " to click");
    return;
  }
  // Posted, so a missing effect is not seen here; follow with a wait or Settle before reading the
  // dialog.
  PostMessageA(button, BM_CLICK, 0, 0);
}

void ScreenPlayer::Press(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button == nullptr) {
    Fail("no button " + std::to_string(id) + " to press");
    return;
  }
  DWORD_PTR result = 0;
  // Sent with a limit: if this button did open a modal window, the call would block until the
  // limit and then be noted as a failure.
  if (SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, kTimeLimitMs, &result) == 0) {
    Fail("button " + std::to_string(id) + " did not take the click");
  }
}

void ScreenPlayer::Select(HWND dialog, int id, int index) {
  HWND list = GetDlgItem(dialog, id);
  if (list == nullptr) {
    Fail("no list " + std::to_string(id));
    return;
  }
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // LB_SETCURSEL does not notify the dialog as a mouse click would, so the selection change is
  // reported by hand, after the list already holds the new entry.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void ScreenPlayer::DoubleClick(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  if (list == nullptr) {
    Fail("no list " + std::to_string(id));
    return;
  }
  // Only the notification is posted and the list's selection is left alone, so an entry has to be
  // selected first.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
}

void ScreenPlayer::FocusOn(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    Fail("no control " + std::to_string(id) + " to move the focus to");
    return;
  }
  DWORD_PTR result = 0;
  // SetFocus does not work on another thread's window, so the dialog is asked to move the focus
  // itself. TRUE says that the first parameter is a control's handle and not a direction.
  SendMessageTimeoutA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE, SMTO_NORMAL,
                      kTimeLimitMs, &result);
}

void ScreenPlayer::SelectText(HWND dialog, int id, int start, int end) {
  // Positions count from 0 and end is exclusive: 1 and 3 select the second and third characters.
  SendMessageA(GetDlgItem(dialog, id), EM_SETSEL, static_cast<WPARAM>(start),
               static_cast<LPARAM>(end));
}

void ScreenPlayer::AskForHelp(HWND dialog) {
  // The message carries a pointer to this local structure, so it is sent and not posted: a posted
  // one would be read after the structure is gone.
  HELPINFO info = {};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = -1;
  info.hItemHandle = dialog;
  DWORD_PTR result = 0;
  if (SendMessageTimeoutA(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info), SMTO_NORMAL,
                          kTimeLimitMs, &result) == 0) {
    Fail("the dialog did not take the request for help");
  }
}

void ScreenPlayer::Answer(HWND box, int button) {
  HWND control = GetDlgItem(box, button);
  if (control == nullptr) {
    Fail("the message box has no button " + std::to_string(button));
    return;
  }
  PostMessageA(control, BM_CLICK, 0, 0);
}

// GetFocus reports only on the calling thread's own input, so the other thread's state is queried.
// Null also means that no window there has the focus.
HWND ScreenPlayer::Focus() const {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(uiThread_, &info)) return nullptr;
  return info.hwndFocus;
}

// This loop has no time limit and ends only when done() is true. It looks again each round because
// closing one window may open another.
void ScreenPlayer::CloseEverything(const std::function<bool()>& done) {
  while (!done()) {
    for (HWND window : VisibleDialogs()) {
      // A message box: its first button; a dialog: Cancel.
      HWND owner = GetWindow(window, GW_OWNER);
      if (owner != nullptr && IsDialogWindow(owner)) {
        // The first button present wins, so a Yes/No/Cancel box is answered with No and an
        // OK/Cancel box with OK.
        for (int button : {IDOK, IDNO, IDCANCEL}) {
          if (HWND control = GetDlgItem(window, button)) {
            PostMessageA(control, BM_CLICK, 0, 0);
            break;
          }
        }
      } else {
        // This is the command a Cancel button sends, so it works even when the dialog has no such
        // button.
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
      }
    }
    Sleep(100);
  }
}

}  // namespace winhost
