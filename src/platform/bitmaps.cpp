// The substitute bitmap layer: resources are names in a table, pictures are numbered records.
#include "platform/bitmaps.h"

#include <map>
#include <set>

namespace platform {

namespace {

struct BitmapState {
  int platformId = kPlatformNt;
  int colourGeneration = 0;
  // The library's own pictures: the variable selection dialog's markers.
  std::set<std::string> resources = {"MARKER_CURRENT", "MARKER_CURRENT_DOWN", "MARKER_OTHER",
                                     "MARKER_OTHER_DOWN"};
  std::map<BitmapHandle, substitute::BitmapInfo> live;
  BitmapHandle next = 1;
};

BitmapState& State() {
  static BitmapState state;
  return state;
}

BitmapHandle Load(const std::string& resourceName, bool mapped) {
  BitmapState& state = State();
  if (state.resources.count(resourceName) == 0) return 0;
  const BitmapHandle handle = state.next++;
  state.live[handle] = {resourceName, mapped, state.colourGeneration};
  return handle;
}

}  // namespace

int PlatformId() {
  return State().platformId;
}

BitmapHandle LoadMappedBitmap(const std::string& resourceName) {
  return Load(resourceName, true);
}

BitmapHandle LoadPlainBitmap(const std::string& resourceName) {
  return Load(resourceName, false);
}

void ReleaseBitmap(BitmapHandle bitmap) {
  State().live.erase(bitmap);
}

namespace substitute {

void SetPlatformId(int id) {
  State().platformId = id;
}

void SetBitmapResource(const std::string& resourceName, bool present) {
  if (present) {
    State().resources.insert(resourceName);
  } else {
    State().resources.erase(resourceName);
  }
}

void ChangeButtonColours() {
  ++State().colourGeneration;
}

bool DescribeBitmap(BitmapHandle bitmap, BitmapInfo& info) {
  const auto it = State().live.find(bitmap);
  if (it == State().live.end()) return false;
  info = it->second;
  return true;
}

int LiveBitmapCount() {
  return static_cast<int>(State().live.size());
}

}  // namespace substitute

}  // namespace platform
