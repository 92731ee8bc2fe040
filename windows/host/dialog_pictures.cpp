// Takes a picture of every dialog of the library as a person meets it: a host with a screen
// opens each through the entry that runs it (the shared dialogs that no entry of the shipped
// modules opens, through the test build's hook), and a second thread photographs the dialog once
// it is up, types what an example needs and closes it. scripts/render-dialogs.sh runs it and
// turns the pictures into docs/dialogs/TEMPLATE.png.
// Usage: windows_dialog_pictures FOLDER
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host_objects.h"
#include "hostservices/hostservices.h"
#include "screen_session.h"
#include "statmods_dll.h"

namespace {

using winhost::HostObjects;
using winhost::ScreenPlayer;

// The dialog's window, frame and caption included, as a 24-bit picture file.
bool SavePicture(HWND window, const std::string& path) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  SelectObject(memory, old);

  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  const int rowBytes = (width * 3 + 3) & ~3;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(rowBytes) * height);
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&info, sizeof info, 1, out);
  std::fwrite(pixels.data(), 1, pixels.size(), out);
  return std::fclose(out) == 0;
}

class Photographer {
 public:
  Photographer(winhost::StatmodsDll& dll, std::string folder)
      : dll_(dll), folder_(std::move(folder)), host_(dll) {
    winhost::SetField<std::uint32_t>(host_.hostFrame(), host_window_layout::kWindowHandle,
                                     frame_.handleValue());
  }

  // Runs an entry; for each dialog it opens in turn, the step's fill(player, dialog) fills it
  // and the picture is taken (for a step with a template number), then the step's button
  // closes it.
  struct Step {
    int templateId;
    std::function<void(ScreenPlayer&, HWND)> fill;
    int button;
  };
  std::int32_t Take(const std::function<std::int32_t()>& entry, const std::vector<Step>& steps) {
    std::vector<std::string> failures;
    const std::int32_t result = winhost::RunWithPlayer(
        entry,
        [&](ScreenPlayer& player) {
          HWND previous = nullptr;
          for (const Step& step : steps) {
            HWND dialog = player.WaitForDialog(previous);
            if (dialog == nullptr) return;
            if (step.fill) step.fill(player, dialog);
            player.Settle(dialog);
            if (step.templateId != 0) {
              // The focus rectangle and the caret settle before the picture.
              Sleep(300);
              const std::string path = folder_ + "/" + std::to_string(step.templateId) + ".bmp";
              if (!SavePicture(dialog, path)) player.Fail("could not write " + path);
              for (const std::string& clipped : ScreenPlayer::ClippedTexts(dialog)) {
                player.Fail(std::to_string(step.templateId) + ": text cut off: " + clipped);
              }
            }
            player.Click(dialog, step.button);
            player.WaitUntilClosed(dialog);
            previous = dialog;
          }
        },
        failures);
    for (const std::string& failure : failures) {
      std::fprintf(stderr, "%s\n", failure.c_str());
      ++failureCount_;
    }
    return result;
  }

  HostObjects& host() { return host_; }
  int failureCount() const { return failureCount_; }

 private:
  winhost::StatmodsDll& dll_;
  std::string folder_;
  winhost::FrameWindow frame_;
  HostObjects host_;
  int failureCount_ = 0;
};

std::int32_t Configure(winhost::StatmodsDll& dll, HostObjects& host,
                       const winhost::ModuleEntries& module, int slot) {
  return dll.Call(module.configure, slot, host.hostMain().data(), host.hostData().data(),
                  host.hostFrame().data(), 0, 0);
}

void AttachAndSetUp(winhost::StatmodsDll& dll, HostObjects& host,
                    const winhost::ModuleEntries& module, int slot) {
  std::vector<char> names(kNameBufferSize, 0);
  dll.Call(module.attach, slot, host.record(slot).data(), host.instanceHost(slot).data(),
           names.data(), 0, 0);
  dll.Call(module.setUp, slot, host.record(slot).data(), host.instanceHost(slot).data(),
           host.hostMain().data(), host.hostData().data(), host.hostFrame().data(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: windows_dialog_pictures FOLDER\n");
    return 2;
  }
  winhost::StatmodsDll dll;
  if (!dll.Load("statmods_test.dll")) {
    std::fprintf(stderr, "%s\n", dll.error().c_str());
    return 2;
  }
  ServicesLoadTurnipSheet();
  Photographer photographer(dll, argv[1]);
  HostObjects& host = photographer.host();
  const auto& nested = dll.module("Nested");
  const auto& sampleSize = dll.module("SampleSize");
  const auto& distribution = dll.module("Distribution");
  using Step = Photographer::Step;
  std::int32_t result = 0;

  // The nested analysis: its set-up dialog filled in, the chart factor and store dialogs of the
  // instance it makes.
  photographer.Take([&] { return Configure(dll, host, nested, 0); },
                    {{720,
                      [](ScreenPlayer& player, HWND dialog) {
                        player.Type(dialog, 400, "Calcium");
                        player.Type(dialog, 401, "Plant\nLeaf\n");
                        player.Type(dialog, 402, "turnip greens");
                      },
                      IDOK}});
  AttachAndSetUp(dll, host, nested, 0);
  photographer.Take([&] { return host.Options(nested, 0, 8, &result); }, {{683, {}, IDCANCEL}});
  using StoreEntry = void(STATMODS_STDCALL*)(std::int32_t slot);
  auto store = reinterpret_cast<StoreEntry>(dll.Find("NestedStoreResults"));
  photographer.Take(
      [&] {
        dll.Call(store, 0);
        return 0;
      },
      {{312, [](ScreenPlayer& player, HWND dialog) { player.Press(dialog, 107); }, IDCANCEL}});

  // The sample size module's two dialogs, one after the other.
  photographer.Take([&] { return Configure(dll, host, sampleSize, 1); },
                    {{700, {}, IDOK}, {701, {}, IDOK}});

  // The distribution module: the family choice, and the parameter dialogs of three instances
  // (the normal, exponential and triangular families) with the options of outputs 2 to 4.
  const struct {
    int slot;
    int familyButton;
    int parameterDialog;
  } families[] = {{2, 176 + 16, 705}, {3, 176 + 9, 703}, {4, 176 + 19, 706}};
  for (const auto& family : families) {
    const int button = family.familyButton;
    std::vector<Step> steps;
    if (family.slot == 2) {
      steps.push_back({702, {}, IDOK});
    } else {
      steps.push_back(
          {0, [button](ScreenPlayer& player, HWND dialog) { player.Press(dialog, button); }, IDOK});
    }
    photographer.Take([&] { return Configure(dll, host, distribution, family.slot); }, steps);
    AttachAndSetUp(dll, host, distribution, family.slot);
    photographer.Take([&] { return host.Options(distribution, family.slot, 1, &result); },
                      {{family.parameterDialog, {}, IDCANCEL}});
  }
  for (const auto& option : {std::pair<int, int>{2, 730}, {3, 731}, {4, 732}}) {
    photographer.Take([&] { return host.Options(distribution, 2, option.first, &result); },
                      {{option.second, {}, IDCANCEL}});
  }

  // The dialogs that serve any module.
  using OpenEntry = std::int32_t(STATMODS_STDCALL*)();
  auto expression = reinterpret_cast<OpenEntry>(dll.Find("StatmodsExpressionDialog"));
  photographer.Take(
      [&] { return dll.Call(expression); },
      {{740, [](ScreenPlayer& player, HWND dialog) { player.Type(dialog, 315, "Calcium*2"); },
        IDCANCEL}});
  for (int templateId : {680, 684, 687, 688, 699}) {
    photographer.Take([&] { return dll.RunDialogForTests(templateId); },
                      {{templateId, {}, IDCANCEL}});
  }
  return photographer.failureCount() == 0 ? 0 : 1;
}
