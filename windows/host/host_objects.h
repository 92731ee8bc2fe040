// The Windows test host's own objects: the main object, the data object, the frame window
// object, and per slot the record, the per-instance object, the output window object and the
// chart descriptions. Each is a zero-filled byte block of at least the size of the record layout;
// fields are read and written at the layout's offsets. Strings and work blocks that the library
// leaves in a record are movable global memory, read and freed here with the platform's calls.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_description.h"
#include "plugin/layout.h"
#include "plugin/output_types.h"
#include "statmods_dll.h"

namespace winhost {

using Bytes = std::vector<std::uint8_t>;

template <typename T>
T Field(const Bytes& object, std::uint32_t offset) {
  T value;
  std::memcpy(&value, object.data() + offset, sizeof value);
  return value;
}

template <typename T>
void SetField(Bytes& object, std::uint32_t offset, T value) {
  std::memcpy(object.data() + offset, &value, sizeof value);
}

// Offset of a field of a record's column entry.
inline std::uint32_t ColumnField(int column, std::uint32_t field) {
  return record_layout::kColumns + record_layout::kColumnEntrySize * column + field;
}

// The text of a string object, "" for handle 0.
std::string StringObjectText(std::uint32_t handle);
// The bytes of a movable block, none for a handle that names no block.
Bytes BlockBytes(std::uint32_t handle);
// The values of a movable block as T, as many as the block holds.
template <typename T>
std::vector<T> BlockValues(std::uint32_t handle) {
  Bytes bytes = BlockBytes(handle);
  std::vector<T> values(bytes.size() / sizeof(T));
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
  return values;
}
// The lock count the platform keeps for a movable block.
int PlatformLockCount(std::uint32_t handle);

// What Attach wrote into the name buffer and what SetUp answered.
struct NewInstance {
  bool configured = false;
  std::int32_t setUpResult = 0;
  std::vector<std::string> names;  // the zero-terminated texts of the name buffer
};

class HostObjects {
 public:
  static constexpr std::uint32_t kFrameWindowHandle = 0x100;
  static constexpr std::uint32_t kFirstOutputWindowHandle = 0x200;

  explicit HostObjects(StatmodsDll& dll);
  // Frees every record and chart description with the blocks the library left in them.
  ~HostObjects();
  HostObjects(const HostObjects&) = delete;
  HostObjects& operator=(const HostObjects&) = delete;

  Bytes& hostMain() { return hostMain_; }
  Bytes& hostData() { return hostData_; }
  Bytes& hostFrame() { return hostFrame_; }
  Bytes& record(int slot);
  Bytes& instanceHost(int slot);
  Bytes& outputWindow(int slot);
  Bytes& chartSpec(int slot, int outputType);

  // Configure, Attach and SetUp of a new instance (existing 0); nothing after a cancelled
  // Configure.
  NewInstance Create(const ModuleEntries& module, int slot);
  // Configure, Attach and ComputeInstance of an existing instance (existing 1).
  bool Reconfigure(const ModuleEntries& module, int slot);
  // Render of one output: text outputs without a chart description, charts with the slot's own.
  std::int32_t Render(const ModuleEntries& module, int slot, int outputType);
  std::int32_t Options(const ModuleEntries& module, int slot, int outputType, std::int32_t* result);

  // Frees the blocks the record's module lists as its own (the worksheet's blocks stay), the
  // host's auxiliary block and the record.
  void ReleaseRecord(int slot);

 private:
  StatmodsDll& dll_;
  Bytes hostMain_;
  Bytes hostData_;
  Bytes hostFrame_;
  std::map<int, Bytes> records_;
  std::map<int, const ModuleEntries*> recordModules_;  // the module whose instance each holds
  std::map<int, Bytes> instanceHosts_;
  std::map<int, Bytes> outputWindows_;
  std::map<std::pair<int, int>, Bytes> chartSpecs_;
};

}  // namespace winhost
