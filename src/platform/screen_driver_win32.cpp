/*
 * Runs a Dialog object as a real modal window, and supplies the message box and help calls that go
 * with it. RunModal puts a DialogBridge on its stack and hands its address to BridgeProc, which
 * forwards the window's messages to it. The controls and the dialog's ControlState entries are two
 * copies of the same state: ReadControls copies the window into the object, a handler changes the
 * object, and WriteControls copies the differences back. Run keeps that order for user actions,
 * while Initialise does the same around Open.
 */
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/bitmap_button.h"
#include "platform/dialog.h"
#include "platform/resource_module_win32.h"
#include "platform/screen_driver.h"
#include "platform/window.h"

namespace platform {
namespace {

// Shown when the library's resources lack a dialog's template: a fault of the build, but one the
// user should hear of rather than see nothing.
constexpr const char* kMissingTemplateText = "The dialog %d is missing from the library.";
// Title of a message box whose owner has none.
constexpr const char* kMessageTitle = "statmods";

enum class ControlClass { kOther, kEdit, kButton, kListBox, kStatic };

// Window class names are compared without regard to case, as Windows itself treats them. A name
// that fits none of the four, or a failed query that leaves the buffer empty, gives kOther, whose
// content is neither read nor written.
ControlClass ClassOf(HWND control) {
  char name[32] = {};
  GetClassNameA(control, name, sizeof name);
  if (lstrcmpiA(name, "Edit") == 0) return ControlClass::kEdit;
  if (lstrcmpiA(name, "Button") == 0) return ControlClass::kButton;
  if (lstrcmpiA(name, "ListBox") == 0) return ControlClass::kListBox;
  if (lstrcmpiA(name, "Static") == 0) return ControlClass::kStatic;
  return ControlClass::kOther;
}

LONG StyleOf(HWND window) {
  return GetWindowLongA(window, GWL_STYLE);
}

bool IsCheckable(HWND button) {
  // The type is a number in the low bits, not a set of flags, so it is masked and compared whole.
  // BS_AUTOCHECKBOX is 3, which shares a bit with BS_DEFPUSHBUTTON (1); a bit test would confuse
  // the two.
  switch (StyleOf(button) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return true;
    default:
      return false;
  }
}

bool IsOwnerDrawn(HWND button) {
  return (StyleOf(button) & BS_TYPEMASK) == BS_OWNERDRAW;
}

bool IsMultiline(HWND edit) {
  return (StyleOf(edit) & ES_MULTILINE) != 0;
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  // One character more than the length, for the terminator GetWindowTextA writes. The reported
  // length can exceed the real one, so the string is cut afterwards to the number of characters
  // copied, or to nothing on failure.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

// A multi-line edit control breaks its lines with CR LF; the dialogs' texts use LF alone.
std::string WithoutCarriageReturns(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR stays
    // in the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result += text[i];
  }
  return result;
}

// The counterpart of WithoutCarriageReturns for text on its way to a multi-line edit. A CR goes
// only before an LF that has none, so "a\nb" becomes "a\r\nb" and text that already has CR LF
// passes unchanged.
std::string WithCarriageReturns(const std::string& text) {
  std::string result;
  result.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  // LB_GETCOUNT answers -1 on failure; the loop then does not run and the list counts as empty.
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    // LB_GETTEXT also writes a terminator, hence the extra character, removed again below. An item
    // whose length cannot be had becomes an empty string, so that vector positions still match
    // list indexes.
    std::string item(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    items.push_back(item);
  }
  return items;
}

void EditSelection(HWND edit, int& start, int& end) {
  DWORD first = 0;
  DWORD last = 0;
  // The two ends are fetched through pointers because the message's return value packs them into
  // 16 bits each, too few for long texts. They are positions in the control's own text, where CR
  // LF counts as two characters.
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  start = static_cast<int>(first);
  end = static_cast<int>(last);
}

// One modal run: the dialog object and its window.
class DialogBridge {
 public:
  // Keeps a reference only: the dialog must outlive the bridge.
  explicit DialogBridge(Dialog& dialog) : dialog_(dialog) {}

  INT_PTR Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  BOOL Initialise();
  BOOL Command(int id, int code, HWND control);
  // Runs one of the dialog's handlers between reading and writing the controls; ends the real
  // dialog when the handler ended the dialog object.
  template <typename Handler>
  void Run(Handler handler);
  void ReadControls();
  void WriteControls();
  void WriteControl(HWND control, const ControlState& state);
  void WritePictures(HWND button, int id, const ControlState& state);
  BOOL DrawPicture(const DRAWITEMSTRUCT& item);
  int IdOfFocus() const;

  Dialog& dialog_;
  // Null until WM_INITDIALOG arrives; the methods that reach the controls depend on it.
  HWND window_ = nullptr;
  // True while dialog code runs or controls are being written. Command and the help key start
  // nothing during that time, so handlers are not nested through them.
  bool inHandler_ = false;
  // The focused control's id at the last read, 0 for none. WriteControls compares against it to
  // tell whether the dialog asked for another focus.
  int focusRead_ = 0;
  // The pictures each picture button was last drawn from.
  std::map<int, std::pair<std::uintptr_t, std::uintptr_t>> picturesShown_;
};

// Gives 0 when nothing has the focus or when it lies outside this dialog, for example in another
// window of the thread.
int DialogBridge::IdOfFocus() const {
  HWND focus = GetFocus();
  if (focus == nullptr || !IsChild(window_, focus)) return 0;
  return GetDlgCtrlID(focus);
}

void DialogBridge::ReadControls() {
  for (HWND control = GetWindow(window_, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(control);
    // Labels without a number of their own are the template's alone.
    if (id == 0 || id == 0xFFFF || id == -1) continue;
    // A reference into the dialog's own state, so the assignments below update the object
    // directly.
    ControlState& state = dialog_.Item(id);
    const LONG style = StyleOf(control);
    state.enabled = (style & WS_DISABLED) == 0;
    // The control's own style bit, not IsWindowVisible: during WM_INITDIALOG the dialog is still
    // hidden, and that call would report its controls as hidden too.
    state.visible = (style & WS_VISIBLE) != 0;
    switch (ClassOf(control)) {
      case ControlClass::kEdit:
        state.text = WindowText(control);
        // The dialog sees LF alone. WriteControl compares in the same form, so an untouched text
        // is not taken for a change.
        if (IsMultiline(control)) state.text = WithoutCarriageReturns(state.text);
        EditSelection(control, state.editSelectionStart, state.editSelectionEnd);
        break;
      case ControlClass::kButton:
        state.text = WindowText(control);
        if (IsCheckable(control)) {
          state.check = static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
        }
        break;
      case ControlClass::kListBox:
        state.items = ListItems(control);
        state.selection = static_cast<int>(SendMessageA(control, LB_GETCURSEL, 0, 0));
        if (state.selection < 0) state.selection = -1;
        state.sorted = (style & LBS_SORT) != 0;
        break;
      case ControlClass::kStatic:
        state.text = WindowText(control);
        break;
      case ControlClass::kOther:
        break;
    }
  }
  dialog_.SetCaption(WindowText(window_));
  // Stored on both sides: a handler that leaves the dialog's focus item alone makes the two equal
  // in WriteControls, and the focus stays put.
  focusRead_ = IdOfFocus();
  dialog_.SetFocusItem(focusRead_);
}

void DialogBridge::WritePictures(HWND button, int id, const ControlState& state) {
  const auto pictures = std::make_pair(state.picture, state.pressedPicture);
  auto shown = picturesShown_.find(id);
  // Unchanged pictures cause neither a resize nor a repaint, so a handler that has nothing to do
  // with this button does not make it flicker. A button seen for the first time has no entry and
  // goes on.
  if (shown != picturesShown_.end() && shown->second == pictures) return;
  picturesShown_[id] = pictures;
  if (state.sizedToPicture && state.picture != 0) {
    BITMAP bitmap = {};
    // GetObjectA returns 0 for a handle that is no bitmap; the button then keeps its size.
    if (GetObjectA(reinterpret_cast<HGDIOBJ>(state.picture), sizeof bitmap, &bitmap) != 0) {
      SetWindowPos(button, nullptr, 0, 0, bitmap.bmWidth, bitmap.bmHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // The picture is not painted here: the repaint brings WM_DRAWITEM, and DrawPicture draws from
  // the dialog's current state.
  InvalidateRect(button, nullptr, TRUE);
}

// Each property is compared with the control before it is set. Handlers run often, and needless
// writes would flicker, move the caret or raise notifications.
void DialogBridge::WriteControl(HWND control, const ControlState& state) {
  const ControlClass kind = ClassOf(control);
  if (kind == ControlClass::kEdit || kind == ControlClass::kButton ||
      kind == ControlClass::kStatic) {
    const bool multiline = kind == ControlClass::kEdit && IsMultiline(control);
    const std::string shown =
        multiline ? WithoutCarriageReturns(WindowText(control)) : WindowText(control);
    // Setting an edit's text resets its caret and selection, so text that is already right is left
    // alone.
    if (shown != state.text) {
      SetWindowTextA(control,
                     multiline ? WithCarriageReturns(state.text).c_str() : state.text.c_str());
    }
  }
  if (kind == ControlClass::kButton && IsCheckable(control) &&
      SendMessageA(control, BM_GETCHECK, 0, 0) != state.check) {
    SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(state.check), 0);
  }
  if (kind == ControlClass::kListBox) {
    if (ListItems(control) != state.items) {
      // Drawing is held back while the list is emptied and refilled, then turned on again and
      // followed by one repaint.
      SendMessageA(control, WM_SETREDRAW, FALSE, 0);
      SendMessageA(control, LB_RESETCONTENT, 0, 0);
      // Inserted by index, so that a sorted list keeps the order the dialog gave it.
      for (std::size_t i = 0; i < state.items.size(); ++i) {
        SendMessageA(control, LB_INSERTSTRING, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(state.items[i].c_str()));
      }
      SendMessageA(control, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(control, nullptr, TRUE);
    }
    // Read after the refill, because LB_RESETCONTENT clears the selection. The index is then
    // compared afresh, so the wanted row is selected again even if its number did not change.
    LRESULT selection = SendMessageA(control, LB_GETCURSEL, 0, 0);
    if (selection < 0) selection = -1;
    if (selection != state.selection) {
      // A selection of -1 removes the highlight, which is how LB_SETCURSEL reads that index.
      SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(state.selection), 0);
    }
  }
  if (kind == ControlClass::kButton && IsOwnerDrawn(control)) {
    WritePictures(control, GetDlgCtrlID(control), state);
  }
  if ((IsWindowEnabled(control) != FALSE) != state.enabled) EnableWindow(control, state.enabled);
  const bool visible = (StyleOf(control) & WS_VISIBLE) != 0;
  // SW_SHOWNA shows the control without activating it, so appearing does not take the focus.
  if (visible != state.visible) ShowWindow(control, state.visible ? SW_SHOWNA : SW_HIDE);
}

void DialogBridge::WriteControls() {
  for (const auto& [id, state] : dialog_.controls()) {
    // State for an id that the template has no control for is skipped.
    if (HWND control = GetDlgItem(window_, id)) WriteControl(control, state);
  }
  if (WindowText(window_) != dialog_.caption()) SetWindowTextA(window_, dialog_.caption().c_str());
  const int focus = dialog_.focusItem();
  // The focus moves only when the dialog named a control other than the one read: with 5 read and
  // 5 still set nothing happens, with 8 set control 8 gets it. 0 means no wish.
  if (focus != 0 && focus != focusRead_) {
    if (HWND control = GetDlgItem(window_, focus)) SetFocus(control);
  }
  // An edit's selection last: giving a control the focus may select its text.
  for (const auto& [id, state] : dialog_.controls()) {
    HWND control = GetDlgItem(window_, id);
    if (control == nullptr || ClassOf(control) != ControlClass::kEdit) continue;
    int start = 0;
    int end = 0;
    EditSelection(control, start, end);
    if (start != state.editSelectionStart || end != state.editSelectionEnd) {
      SendMessageA(control, EM_SETSEL, static_cast<WPARAM>(state.editSelectionStart),
                   static_cast<LPARAM>(state.editSelectionEnd));
    }
  }
}

template <typename Handler>
void DialogBridge::Run(Handler handler) {
  // The user may have typed or clicked since the last handler, so the object is brought up to date
  // before it acts.
  ReadControls();
  // Notifications that the handler's own work raises (a message box giving the focus back, the
  // controls being written) are not the user's: they start no handler.
  inHandler_ = true;
  handler();
  WriteControls();
  inHandler_ = false;
  // The window closes last, after the final state is written. EndDialog only marks the dialog for
  // closing; it goes away once the dialog procedure has returned.
  if (!dialog_.isOpen()) ::EndDialog(window_, dialog_.endResult());
}

// Shrinks the dialog to its shown controls, keeping its margin and its centre.
void FitToShownControls(HWND window) {
  // The margin is 7 dialog units. MapDialogRect turns it into pixels for the dialog's font,
  // leaving the horizontal margin in right and the vertical one in bottom.
  RECT margin = {0, 0, 7, 7};
  MapDialogRect(window, &margin);
  int right = 0;
  int bottom = 0;
  for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    if ((StyleOf(control) & WS_VISIBLE) == 0) continue;
    RECT rect = {};
    GetWindowRect(control, &rect);
    // The rectangle is passed as two points, its top left and bottom right corners, and moves from
    // screen to client coordinates.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    if (rect.right > right) right = rect.right;
    if (rect.bottom > bottom) bottom = rect.bottom;
  }
  RECT client = {};
  GetClientRect(window, &client);
  // The result never exceeds the present client area. With the rightmost control ending at 300 and
  // a margin of 11, a client width of 400 shrinks to 311, while one of 305 stays 305.
  const int width = right + margin.right < client.right ? right + margin.right : client.right;
  const int height =
      bottom + margin.bottom < client.bottom ? bottom + margin.bottom : client.bottom;
  RECT frame = {0, 0, width, height};
  // Adds borders and caption to the client size, since SetWindowPos takes the outer size. FALSE
  // stands for a window without a menu.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(StyleOf(window)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  RECT placed = {};
  GetWindowRect(window, &placed);
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  // Half of the width saved goes to each side: a window from 100 to 600 that shrinks to 420 starts
  // at 140 and ends at 560, still centred on 350.
  SetWindowPos(window, nullptr, placed.left + (placed.right - placed.left - frameWidth) / 2,
               placed.top + (placed.bottom - placed.top - frameHeight) / 2, frameWidth, frameHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// When the control that takes the focus first is a radio button: the checked button of its
// group, where the tab key enters the group; nullptr otherwise.
HWND CheckedButtonOfFirstGroup(HWND window) {
  // With no starting control this is the first tab stop, the one the dialog manager would focus by
  // default.
  HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
  if (first == nullptr || ClassOf(first) != ControlClass::kButton) return nullptr;
  const LONG type = StyleOf(first) & BS_TYPEMASK;
  if (type != BS_AUTORADIOBUTTON && type != BS_RADIOBUTTON) return nullptr;
  HWND button = first;
  // The group walk wraps round, so coming back to the first button means none is checked.
  do {
    if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) return button;
    button = GetNextDlgGroupItem(window, button, FALSE);
  } while (button != nullptr && button != first);
  return nullptr;
}

// Reads the template's defaults into the object, lets Open change them and writes the outcome. The
// return value answers WM_INITDIALOG: TRUE lets the system focus the first tab stop, FALSE keeps
// the focus as it is.
BOOL DialogBridge::Initialise() {
  ReadControls();
  inHandler_ = true;
  const bool open = dialog_.Open();
  // Forgets the focus read before Open, so that any control the dialog names now is focused.
  focusRead_ = 0;
  WriteControls();
  inHandler_ = false;
  // Ending the dialog while it initialises destroys it before it is shown.
  if (!open) {
    ::EndDialog(window_, dialog_.endResult());
    return FALSE;
  }
  // Has to follow WriteControls, which settles which controls are visible.
  if (dialog_.fitsToShownControls()) FitToShownControls(window_);
  // The dialog set the focus itself (or chose to leave it where it is).
  if (!dialog_.focusLeftToFramework()) return FALSE;
  // A group of radio buttons is entered at its checked button.
  if (HWND checked = CheckedButtonOfFirstGroup(window_)) {
    SetFocus(checked);
    return FALSE;
  }
  return TRUE;
}

// Turns a WM_COMMAND notification into a dialog handler, or ignores it. For a button or list box
// the control's id is what PressButton receives.
BOOL DialogBridge::Command(int id, int code, HWND control) {
  if (inHandler_) return FALSE;
  // Enter and Escape arrive as OK and Cancel from the dialog manager, with or without a button.
  if (control == nullptr || id == IDOK || id == IDCANCEL) {
    // A real control must report a click; without a control the code carries no notification and
    // is not looked at.
    if (code != BN_CLICKED && control != nullptr) return FALSE;
    Run([&] { dialog_.PressButton(id); });
    return TRUE;
  }
  switch (ClassOf(control)) {
    case ControlClass::kButton:
      if (code != BN_CLICKED) return FALSE;
      Run([&] { dialog_.PressButton(id); });
      return TRUE;
    case ControlClass::kListBox:
      // A double click in a list counts as pressing a button with the list's id. Single clicks
      // start no handler; the next ReadControls picks up the selection.
      if (code != LBN_DBLCLK) return FALSE;
      Run([&] { dialog_.PressButton(id); });
      return TRUE;
    case ControlClass::kEdit:
      // An edit reports only that it gained the focus. Typing starts no handler, since the text is
      // read before the next one runs.
      if (code != EN_SETFOCUS) return FALSE;
      Run([&] { dialog_.FocusControl(id); });
      return FALSE;
    default:
      return FALSE;
  }
}

// Paints an owner-drawn button from the dialog's state. FALSE, for an id the dialog has no state
// for, tells the system that the message was not handled.
BOOL DialogBridge::DrawPicture(const DRAWITEMSTRUCT& item) {
  const ControlState* state = dialog_.FindItem(static_cast<int>(item.CtlID));
  if (state == nullptr) return FALSE;
  // A button without a pressed picture shows its normal one while held down.
  const bool pressed = (item.itemState & ODS_SELECTED) != 0 && state->pressedPicture != 0;
  const auto picture = reinterpret_cast<HBITMAP>(pressed ? state->pressedPicture : state->picture);
  // The whole area is filled first: the picture may be smaller than the button, and the focus
  // rectangle is drawn by XOR, so drawing it over an old one would erase it.
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (picture != nullptr) {
    BITMAP bitmap = {};
    GetObjectA(picture, sizeof bitmap, &bitmap);
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(source, picture);
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, bitmap.bmWidth, bitmap.bmHeight, source, 0,
           0, SRCCOPY);
    // The bitmap belongs to the dialog's state; it is taken out of the memory context before that
    // is deleted.
    SelectObject(source, old);
    DeleteDC(source);
  }
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -2, -2);
    DrawFocusRect(item.hDC, &focus);
  }
  return TRUE;
}

// The return value is the dialog procedure's: nonzero for a message dealt with, except for
// WM_INITDIALOG, where it decides the focus.
INT_PTR DialogBridge::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      window_ = window;
      return Initialise();
    case WM_COMMAND:
      return Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_HELP:
      // The context-help key opens the dialog's topic, as its help button does.
      if (inHandler_) return TRUE;
      Run([&] { dialog_.PressButton(kIdHelp); });
      return TRUE;
    case WM_DRAWITEM:
      // Neither goes through Run nor looks at inHandler_, so buttons are still painted while a
      // handler has a message box open.
      return DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_SYSCOLORCHANGE:
      // Run is used so that picture handles changed by a button reach WritePictures, which
      // repaints the button.
      Run([&] {
        for (const auto& entry : dialog_.controls()) {
          if (entry.second.pictureButton != nullptr) entry.second.pictureButton->OnSysColorChange();
        }
      });
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK BridgeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The lParam is the bridge's address that RunModal passed to DialogBoxParamA. Messages such as
  // WM_SETFONT arrive before this one, find a null pointer and get the default treatment.
  if (message == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
  auto* bridge = reinterpret_cast<DialogBridge*>(GetWindowLongPtrA(window, DWLP_USER));
  if (bridge == nullptr) return FALSE;
  return bridge->Handle(window, message, wParam, lParam);
}

// Windows handles have 32 significant bits even in a 64-bit process, so widening the stored value
// gives the handle back.
HWND WindowOf(WindowHandle handle) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
}

}  // namespace

int ScreenDriver::RunModal(Dialog& dialog) {
  HINSTANCE module = ResourceModule();
  LPCSTR name = MAKEINTRESOURCEA(dialog.templateId());
  // Looked up beforehand so that a missing template is reported by number instead of ending as a
  // dialog that never appears.
  if (FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_DIALOG)) == nullptr) {
    char text[96];
    wsprintfA(text, kMissingTemplateText, dialog.templateId());
    ShowMessageBox(text, MessageKind::kInformation);
    return kIdCancel;
  }
  DialogBridge bridge(dialog);
  HWND parent = WindowOf(dialog.parent());
  // A parent handle that no longer names a window would make the dialog fail; it runs without an
  // owner instead.
  if (parent != nullptr && !IsWindow(parent)) parent = nullptr;
  // Returns only when the dialog has closed, so the bridge on this stack frame lives as long as
  // its window.
  const INT_PTR result =
      DialogBoxParamA(module, name, parent, BridgeProc, reinterpret_cast<LPARAM>(&bridge));
  // When the window could not be created the object is still open; it is ended as cancelled so
  // both agree.
  if (dialog.isOpen()) dialog.EndDialog(kIdCancel);
  // Anything but kIdOk, a failed creation included, counts as cancelled.
  return result == kIdOk ? kIdOk : kIdCancel;
}

// The box belongs to the thread's active window and borrows its title.
int ScreenDriver::ShowMessageBox(const std::string& text, MessageKind kind) {
  HWND owner = GetActiveWindow();
  std::string title = owner != nullptr ? WindowText(owner) : std::string();
  if (title.empty()) title = kMessageTitle;
  UINT style =
      kind == MessageKind::kQuestion ? MB_YESNO | MB_ICONQUESTION : MB_OK | MB_ICONINFORMATION;
  // Without an owner the box still keeps the user from the thread's other windows.
  if (owner == nullptr) style |= MB_TASKMODAL;
  switch (MessageBoxA(owner, text.c_str(), title.c_str(), style)) {
    case IDYES:
      return kIdYes;
    case IDNO:
      return kIdNo;
    default:
      // A box that fails to open answers a question with no; information boxes give kIdOk whatever
      // happens.
      return kind == MessageKind::kQuestion ? kIdNo : kIdOk;
  }
}

// False means that no help file is set. True says that the request was sent, not that a topic was
// found.
bool ScreenDriver::OpenHelp(int topic) {
  const std::string& file = HelpFile();
  if (file.empty()) return false;
  WinHelpA(GetActiveWindow(), file.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(topic));
  return true;
}

}  // namespace platform
