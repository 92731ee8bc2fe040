#include "host_objects.h"

#include <windows.h>

namespace winhost {
namespace {

constexpr std::size_t kHostDataBytes = host_data_layout::kMinimumSize;
constexpr std::size_t kWindowObjectBytes = host_window_layout::kMinimumSize;
constexpr std::size_t kInstanceHostBytes = instance_host_layout::kMinimumSize;
constexpr std::size_t kChartSpecBytes = chart_spec_layout::kMinimumSize;

HGLOBAL Global(std::uint32_t handle) {
  return reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(handle));
}

// Frees the block whose handle is at offset and clears the field.
template <typename Object>
void FreeField(Object& object, std::uint32_t offset) {
  std::uint32_t handle = Field<std::uint32_t>(object, offset);
  if (handle != 0) GlobalFree(Global(handle));
  SetField<std::uint32_t>(object, offset, 0);
}

Bytes& ZeroFilled(Bytes& object, std::size_t size) {
  if (object.empty()) object.assign(size, 0);
  return object;
}

}  // namespace

std::string StringObjectText(std::uint32_t handle) {
  Bytes bytes = BlockBytes(handle);
  return std::string(reinterpret_cast<const char*>(bytes.data()),
                     strnlen(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes BlockBytes(std::uint32_t handle) {
  if (handle == 0) return Bytes();
  const std::size_t size = GlobalSize(Global(handle));
  const void* data = GlobalLock(Global(handle));
  if (data == nullptr) return Bytes();
  const auto* first = static_cast<const std::uint8_t*>(data);
  Bytes bytes(first, first + size);
  GlobalUnlock(Global(handle));
  return bytes;
}

int PlatformLockCount(std::uint32_t handle) {
  return static_cast<int>(GlobalFlags(Global(handle)) & GMEM_LOCKCOUNT);
}

HostObjects::HostObjects(StatmodsDll& dll) : dll_(dll), hostData_(kHostDataBytes, 0) {
  SetField<std::uint32_t>(hostFrame_, host_window_layout::kWindowHandle, kFrameWindowHandle);
  SetField<std::int32_t>(hostMain_, host_main_layout::kNextChartNumber, 1);
}

HostObjects::~HostObjects() {
  while (!records_.empty()) ReleaseRecord(records_.begin()->first);
  for (auto& entry : chartSpecs_) {
    for (std::uint32_t offset : {chart_spec_layout::kElementBlock, chart_spec_layout::kStringBlock,
                                 chart_spec_layout::kPointBlock, chart_spec_layout::kTextLineBlock,
                                 chart_spec_layout::kTextLineLengths}) {
      FreeField(entry.second, offset);
    }
  }
}

RecordObject& HostObjects::record(int slot) {
  std::unique_ptr<RecordObject>& record = records_[slot];
  if (record == nullptr) record = std::make_unique<RecordObject>();
  return *record;
}

Bytes& HostObjects::instanceHost(int slot) {
  return ZeroFilled(instanceHosts_[slot], kInstanceHostBytes);
}

Bytes& HostObjects::outputWindow(int slot) {
  Bytes& window = outputWindows_[slot];
  if (window.empty()) {
    window.assign(kWindowObjectBytes, 0);
    SetField<std::uint32_t>(window, host_window_layout::kWindowHandle,
                            kFirstOutputWindowHandle + static_cast<std::uint32_t>(slot));
  }
  return window;
}

Bytes& HostObjects::chartSpec(int slot, int outputType) {
  return ZeroFilled(chartSpecs_[{slot, outputType}], kChartSpecBytes);
}

NewInstance HostObjects::Create(const ModuleEntries& module, int slot) {
  recordModules_[slot] = &module;
  NewInstance instance;
  instance.configured = dll_.Call(module.configure, slot, hostMain_.data(), hostData_.data(),
                                  hostFrame_.data(), 0, 0) != 0;
  if (!instance.configured) return instance;
  std::vector<char> nameBuffer(kNameBufferSize, 0);
  dll_.Call(module.attach, slot, record(slot).data(), instanceHost(slot).data(), nameBuffer.data(),
            0, 0);
  for (std::size_t offset = 0; offset < nameBuffer.size() && nameBuffer[offset] != '\0';) {
    instance.names.emplace_back(nameBuffer.data() + offset,
                                strnlen(nameBuffer.data() + offset, nameBuffer.size() - offset));
    offset += instance.names.back().size() + 1;
  }
  instance.setUpResult =
      dll_.Call(module.setUp, slot, record(slot).data(), instanceHost(slot).data(),
                hostMain_.data(), hostData_.data(), hostFrame_.data(), 0);
  return instance;
}

bool HostObjects::Reconfigure(const ModuleEntries& module, int slot) {
  recordModules_[slot] = &module;
  if (dll_.Call(module.configure, slot, hostMain_.data(), hostData_.data(), hostFrame_.data(), 1,
                0) == 0) {
    return false;
  }
  std::vector<char> nameBuffer(kNameBufferSize, 0);
  dll_.Call(module.attach, slot, record(slot).data(), instanceHost(slot).data(), nameBuffer.data(),
            1, 0);
  dll_.Call(module.computeInstance, slot, 0, 0);
  return true;
}

std::int32_t HostObjects::Render(const ModuleEntries& module, int slot, int outputType) {
  void* description =
      outputType >= kOutputFirstChart ? chartSpec(slot, outputType).data() : nullptr;
  return dll_.Call(module.render, outputWindow(slot).data(), slot, outputType, description, 0);
}

std::int32_t HostObjects::Options(const ModuleEntries& module, int slot, int outputType,
                                  std::int32_t* result) {
  void* description =
      outputType >= kOutputFirstChart ? chartSpec(slot, outputType).data() : nullptr;
  return dll_.Call(module.options, outputWindow(slot).data(), slot, outputType, description, 0, 0,
                   result);
}

void HostObjects::ReleaseRecord(int slot) {
  auto it = records_.find(slot);
  if (it == records_.end()) return;
  RecordObject& record = *it->second;
  auto owner = recordModules_.find(slot);
  if (owner != recordModules_.end()) {
    std::vector<std::uint32_t> blocks(256);
    int count = dll_.Call(owner->second->recordBlocks, record.data(), blocks.data(),
                          static_cast<std::int32_t>(blocks.size()));
    if (count > static_cast<int>(blocks.size())) {
      blocks.resize(static_cast<std::size_t>(count));
      count = dll_.Call(owner->second->recordBlocks, record.data(), blocks.data(), count);
    }
    for (int i = 0; i < count && i < static_cast<int>(blocks.size()); ++i) {
      if (blocks[i] != 0) GlobalFree(Global(blocks[i]));
    }
    recordModules_.erase(owner);
  }
  FreeField(record, record_layout::kAuxBlock);
  records_.erase(it);
}

}  // namespace winhost
