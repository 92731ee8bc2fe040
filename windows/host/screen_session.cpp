/*
 * Provides the windows a library with dialogs and help needs around it, and runs one of its
 * entries while a script plays the user. The entry stays on the calling thread and the script runs
 * on a second one; an atomic flag tells the second thread when the entry has returned. Help
 * requests go into one list shared by all HelpEngineWindow objects, and each new object empties
 * it.
 */
#include "screen_session.h"

#include <atomic>
#include <thread>

namespace winhost {
namespace {

constexpr const char* kFrameClass = "StatmodsTestHostFrame";
// The class the system's help call looks for.
constexpr const char* kHelpEngineClass = "MS_WINHELP";
// How long an entry may take to return once the player is done.
constexpr DWORD kReturnLimitMs = 10000;

// A window procedure is handed no object, so it reaches the list through this function.
std::vector<HelpEngineWindow::Request>& HelpRequests() {
  static std::vector<HelpEngineWindow::Request> requests;
  return requests;
}

// The request the help call hands over: its size, command, topic (data), a reserved word and
// the offset of the help file's name within it.
LRESULT CALLBACK HelpEngineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProcA(window, message, wParam, lParam);
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  const auto* bytes = static_cast<const unsigned char*>(data->lpData);
  // The fields read below end at byte 14, so anything shorter than the 16-byte header is turned
  // down before they are touched.
  if (bytes == nullptr || data->cbData < 16) return FALSE;
  HelpEngineWindow::Request request;
  WORD command = 0;
  LONG topic = 0;
  WORD fileOffset = 0;
  // The fields are copied because the bytes need not be aligned for their types.
  memcpy(&command, bytes + 2, sizeof command);
  memcpy(&topic, bytes + 4, sizeof topic);
  memcpy(&fileOffset, bytes + 12, sizeof fileOffset);
  request.command = command;
  request.topic = topic;
  // The name is read only within the data: with 40 bytes and offset 16, at most 24 characters are
  // scanned, even when no zero ends them. Offset 0 leaves the file empty.
  if (fileOffset != 0 && fileOffset < data->cbData) {
    request.file.assign(
        reinterpret_cast<const char*>(bytes + fileOffset),
        strnlen(reinterpret_cast<const char*>(bytes + fileOffset), data->cbData - fileOffset));
  }
  HelpRequests().push_back(request);
  return TRUE;
}

// Callers keep the result in a static, since registering the same class name twice in a process
// fails.
ATOM RegisterOnce(const char* name, WNDPROC procedure) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = name;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour used as a class brush is given as its index plus one, so that index 0 is not
  // taken for no brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  return RegisterClassA(&windowClass);
}

}  // namespace

FrameWindow::FrameWindow() {
  static const ATOM registered = RegisterOnce(kFrameClass, DefWindowProcA);
  (void)registered;
  window_ = CreateWindowExA(0, kFrameClass, "Test host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
}

FrameWindow::~FrameWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

HelpEngineWindow::HelpEngineWindow() {
  static const ATOM registered = RegisterOnce(kHelpEngineClass, HelpEngineProc);
  (void)registered;
  HelpRequests().clear();
  window_ = CreateWindowExA(0, kHelpEngineClass, "", 0, 0, 0, 0, 0, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
}

HelpEngineWindow::~HelpEngineWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

const std::vector<HelpEngineWindow::Request>& HelpEngineWindow::requests() const {
  return HelpRequests();
}

std::int32_t RunWithPlayer(const std::function<std::int32_t()>& entry,
                           const std::function<void(ScreenPlayer&)>& play,
                           std::vector<std::string>& failures) {
  // The thread id is taken here, on the entry's thread; inside the lambda it would name the
  // player's own.
  ScreenPlayer player(GetCurrentThreadId());
  std::atomic<bool> returned{false};
  std::thread user([&] {
    play(player);
    const DWORD start = GetTickCount();
    while (!returned && GetTickCount() - start < kReturnLimitMs) Sleep(20);
    if (!returned) player.Fail("the entry did not return after the last step: a window was open");
    // When the entry has already returned, this comes back at once without touching a window.
    player.CloseEverything([&] { return returned.load(); });
  });
  const std::int32_t result = entry();
  // The flag has to be set before join, because the second thread loops until it sees it. The
  // failures are copied only after join, when nothing can add to them.
  returned = true;
  user.join();
  failures = player.failures();
  return result;
}

}  // namespace winhost
