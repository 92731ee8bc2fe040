/*
 * Plays the host for the library: it hands out zero-filled byte blocks laid out as the host's
 * objects, each made when its slot is first asked for, and keeps the reports, notes and states
 * that the host services store or ask for. Those services find it through one shared pointer,
 * which construction sets and destruction puts back. Blocks that modules allocate into a record
 * are freed with that record, so a slot's module has to be registered before its record is
 * released.
 */
#include "host/reference_host.h"

#include "common/blocks.h"
#include "host/host_object_tables.h"
#include "plugin/analysis_record.h"
#include "plugin/host_objects.h"
#include "plugin/layout.h"

namespace host {
namespace {

// Returns a reference so that the constructor and destructor can assign the pointer as well as
// read it.
ReferenceHost*& ActiveHost() {
  static ReferenceHost* host = nullptr;
  return host;
}

}  // namespace

ReferenceHost::ReferenceHost()
    : hostMain_(kHostMainBytes, 0),
      hostData_(kHostDataBytes, 0),
      hostFrame_(kWindowObjectBytes, 0),
      previous_(ActiveHost()) {
  HostWindowView(hostFrame_.data()).windowHandle() = kFrameWindowHandle;
  HostMainView(hostMain_.data()).nextChartNumber() = 1;
  InstallHostMainTable(hostMain_.data());
  InstallHostFrameTable(hostFrame_.data());
  // The host active until now was saved in previous_ by the initializer list, before this line
  // replaces it.
  ActiveHost() = this;
}

ReferenceHost::~ReferenceHost() {
  while (!records_.empty()) ReleaseRecord(records_.begin()->first);
  // The blocks the chart builder keeps in each chart description belong to the host.
  for (auto& entry : chartSpecs_) ReleaseChartSpecBlocks(entry.second.data());
  // Hosts nest: with A and then B constructed, destroying B makes A active again.
  if (ActiveHost() == this) ActiveHost() = previous_;
}

ReferenceHost* ReferenceHost::Active() {
  return ActiveHost();
}

std::uint8_t* ReferenceHost::record(int slot) {
  auto& bytes = records_[slot];
  // Empty bytes mean a slot not yet made; later calls return the same record with everything
  // written to it since.
  if (bytes.empty()) {
    bytes.assign(kRecordBytes, 0);
    InstallRecordTable(bytes.data());
  }
  return bytes.data();
}

std::uint8_t* ReferenceHost::instanceHost(int slot) {
  auto& bytes = instanceHosts_[slot];
  if (bytes.empty()) bytes.assign(kInstanceHostBytes, 0);
  return bytes.data();
}

std::uint8_t* ReferenceHost::outputWindow(int slot) {
  auto& bytes = outputWindows_[slot];
  if (bytes.empty()) {
    bytes.assign(kWindowObjectBytes, 0);
    // The object carries the same handle that outputWindowHandle computes, so both ways of naming
    // the window agree.
    HostWindowView(bytes.data()).windowHandle() = outputWindowHandle(slot);
  }
  return bytes.data();
}

platform::WindowHandle ReferenceHost::outputWindowHandle(int slot) const {
  return kFirstOutputWindowHandle + static_cast<platform::WindowHandle>(slot);
}

std::uint8_t* ReferenceHost::chartSpec(int slot, int outputType) {
  auto& bytes = chartSpecs_[{slot, outputType}];
  if (bytes.empty()) bytes.assign(kChartSpecBytes, 0);
  return bytes.data();
}

void ReferenceHost::SetRecordModule(int slot, const ModuleEntries& module) {
  // Only the address is kept, so the entries must outlive the record; those in Modules() last as
  // long as the program.
  recordModules_[slot] = &module;
}

void ReferenceHost::ReleaseRecord(int slot) {
  auto it = records_.find(slot);
  if (it == records_.end()) return;
  std::uint8_t* bytes = it->second.data();
  auto owner = recordModules_.find(slot);
  if (owner != recordModules_.end() && owner->second->recordBlocks != nullptr) {
    // The module lists the blocks it allocated into the record; the host frees them with it.
    std::vector<std::uint32_t> blocks(kRecordBlocksGuess);
    int count = owner->second->recordBlocks(bytes, blocks.data(), static_cast<int>(blocks.size()));
    // A count above the capacity means the list did not fit, so the module is asked again with a
    // buffer of that size.
    if (count > static_cast<int>(blocks.size())) {
      blocks.resize(static_cast<std::size_t>(count));
      count = owner->second->recordBlocks(bytes, blocks.data(), count);
    }
    // Bounded by the buffer as well as the count, so a larger second answer cannot lead past its
    // end.
    for (int i = 0; i < count && i < static_cast<int>(blocks.size()); ++i) {
      FreeBlockIfSet(blocks[static_cast<std::size_t>(i)]);
    }
    recordModules_.erase(owner);
  }
  AnalysisRecordView view(bytes);
  // The view works on the record's own bytes, so this block must be freed before the record is
  // erased.
  view.auxBlock() = FreeBlockIfSet(view.auxBlock());
  records_.erase(it);
}

void ReferenceHost::ReceiveReport(int slot, int outputType, const std::string& text) {
  reports_[{slot, outputType}] = text;
  // A second report for the same output replaces the text but raises the count to 2.
  ++reportCounts_[{slot, outputType}];
}

const std::string& ReferenceHost::reportText(int slot, int outputType) const {
  // Static, so that the reference returned for an output without a report stays valid.
  static const std::string kNone;
  auto it = reports_.find({slot, outputType});
  return it == reports_.end() ? kNone : it->second;
}

int ReferenceHost::reportCount(int slot, int outputType) const {
  auto it = reportCounts_.find({slot, outputType});
  return it == reportCounts_.end() ? 0 : it->second;
}

void ReferenceHost::SetNote(int slot, int outputType, const std::string& note) {
  notes_[{slot, outputType}] = note;
}

int ReferenceHost::SlotOfRecord(const void* record) const {
  for (const auto& entry : records_) {
    if (entry.second.data() == record) return entry.first;
  }
  // No record has this address. Note then looks under slot -1 and gives an empty text unless a
  // note was set there.
  return -1;
}

std::string ReferenceHost::Note(const void* record, int outputType) const {
  auto it = notes_.find({SlotOfRecord(record), outputType});
  return it == notes_.end() ? std::string() : it->second;
}

int ReferenceHost::HostState(int which) const {
  auto it = hostStates_.find(which);
  return it == hostStates_.end() ? 0 : it->second;
}

}  // namespace host
