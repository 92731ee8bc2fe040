// The Windows test host's own objects: the main object, the data object, the frame window
// object, and per slot the record, the per-instance object, the output window object and the
// chart descriptions. The main object, the records and the frame are objects of C++ classes
// with their tables of virtual operations (host_classes.h); the others are zero-filled byte
// blocks. Each is at least as large as its layout; fields are read and written at the layout's
// offsets. Strings and work blocks that the library leaves in a record are movable global
// memory, read and freed here with the platform's calls.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_description.h"
#include "host_classes.h"
#include "plugin/layout.h"
#include "plugin/output_types.h"
#include "statmods_dll.h"

namespace winhost {

using Bytes = std::vector<std::uint8_t>;

// A field of an object (a byte block or a host class's object) at its layout's offset.
template <typename T, typename Object>
T Field(const Object& object, std::uint32_t offset) {
  T value;
  std::memcpy(&value, object.data() + offset, sizeof value);
  return value;
}

template <typename T, typename Object>
void SetField(Object& object, std::uint32_t offset, T value) {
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

  HostMainObject& hostMain() { return hostMain_; }
  Bytes& hostData() { return hostData_; }
  HostFrameObject& hostFrame() { return hostFrame_; }
  RecordObject& record(int slot);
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
  HostMainObject hostMain_;
  Bytes hostData_;
  HostFrameObject hostFrame_;
  std::map<int, std::unique_ptr<RecordObject>> records_;
  std::map<int, const ModuleEntries*> recordModules_;  // the module whose instance each holds
  std::map<int, Bytes> instanceHosts_;
  std::map<int, Bytes> outputWindows_;
  std::map<std::pair<int, int>, Bytes> chartSpecs_;
};

}  // namespace winhost
