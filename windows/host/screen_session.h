// A host session with a screen: the host's frame as a real top-level window, active, which the
// library's dialogs take as their parent; and the run of an entry on this (the user-interface)
// thread while a ScreenPlayer plays the user on a second thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screen_player.h"

namespace winhost {

class FrameWindow {
 public:
  FrameWindow();
  ~FrameWindow();
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;

  HWND handle() const { return window_; }
  std::uint32_t handleValue() const {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window_));
  }

 private:
  HWND window_ = nullptr;
};

// Runs entry() here while play(player) runs on a second thread; when play is done, the entry
// has a few seconds to return before every window it still shows is closed. Returns the
// entry's result; failures receives what the player noted.
std::int32_t RunWithPlayer(const std::function<std::int32_t()>& entry,
                           const std::function<void(ScreenPlayer&)>& play,
                           std::vector<std::string>& failures);

// The help engine's window as the system's help call finds it: it takes each request and keeps
// its command, topic and help file.
class HelpEngineWindow {
 public:
  HelpEngineWindow();
  ~HelpEngineWindow();
  HelpEngineWindow(const HelpEngineWindow&) = delete;
  HelpEngineWindow& operator=(const HelpEngineWindow&) = delete;

  struct Request {
    int command;
    long topic;
    std::string file;
  };
  const std::vector<Request>& requests() const;

 private:
  HWND window_ = nullptr;
};

}  // namespace winhost
