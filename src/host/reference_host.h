// The reference host: a real host application in process. It owns the records and its own
// objects, holds a worksheet, implements the host services, collects report texts per slot and
// output, and keeps the charts that the library submits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/chart_store.h"
#include "host/module_entries.h"
#include "host/worksheet.h"
#include "platform/window.h"

namespace host {

// Sizes the host gives its objects (at least what the library's layout needs).
constexpr std::size_t kRecordBytes = 0x3600;
constexpr std::size_t kHostMainBytes = 0x0A00;
constexpr std::size_t kHostDataBytes = 0x0100;
constexpr std::size_t kWindowObjectBytes = 0x0100;
constexpr std::size_t kInstanceHostBytes = 0x0600;
constexpr std::size_t kChartSpecBytes = 0x1000;

// One command sent to the host's frame window.
struct HostCommand {
  std::uint32_t window;
  std::uint32_t message;
  std::int32_t command;
  std::int32_t detail;
};

class ReferenceHost {
 public:
  // The new host becomes the active host, the one the host services reach.
  ReferenceHost();
  // Frees every record with the blocks the library left in it, and stops being active.
  ~ReferenceHost();
  ReferenceHost(const ReferenceHost&) = delete;
  ReferenceHost& operator=(const ReferenceHost&) = delete;

  static ReferenceHost* Active();

  Worksheet& worksheet() { return worksheet_; }

  std::uint8_t* hostMain() { return hostMain_.data(); }
  std::uint8_t* hostData() { return hostData_.data(); }
  std::uint8_t* hostFrame() { return hostFrame_.data(); }
  platform::WindowHandle frameWindowHandle() const { return kFrameWindowHandle; }

  // Per-slot objects, created zero-filled on first use.
  std::uint8_t* record(int slot);
  std::uint8_t* instanceHost(int slot);
  std::uint8_t* outputWindow(int slot);
  platform::WindowHandle outputWindowHandle(int slot) const;
  std::uint8_t* chartSpec(int slot, int outputType);
  bool hasRecord(int slot) const { return records_.count(slot) != 0; }
  // The module whose instance the slot's record holds (CreateInstance tells it).
  void SetRecordModule(int slot, const ModuleEntries& module);
  // Frees a record together with the blocks its module says it owns (strings and result
  // blocks) and the host's auxiliary block. The worksheet's own blocks stay.
  void ReleaseRecord(int slot);

  // Host services.
  int caseCount() const { return worksheet_.rowCount(); }
  void ReceiveReport(int slot, int outputType, const std::string& text);
  const std::string& reportText(int slot, int outputType) const;
  int reportCount(int slot, int outputType) const;
  void SetNote(int slot, int outputType, const std::string& note);
  std::string Note(const void* record, int outputType) const;
  int SlotOfRecord(const void* record) const;
  void SetHostState(int which, int value) { hostStates_[which] = value; }
  int HostState(int which) const;
  void RecordCommand(const HostCommand& command) { commands_.push_back(command); }
  const std::vector<HostCommand>& commands() const { return commands_; }
  void CountMarkModified() { ++markModifiedCalls_; }
  int markModifiedCalls() const { return markModifiedCalls_; }
  void CountRefreshViews() { ++refreshViewsCalls_; }
  int refreshViewsCalls() const { return refreshViewsCalls_; }
  void TakeExpression(const std::string& text) { expressions_.push_back(text); }
  const std::vector<std::string>& expressions() const { return expressions_; }
  // Answer of the frame's variable-name editor: the new name, or empty for "unchanged".
  void SetEditedVariableName(const std::string& name) { editedVariableName_ = name; }
  const std::string& editedVariableName() const { return editedVariableName_; }

  ChartStore& charts() { return charts_; }

 private:
  static constexpr platform::WindowHandle kFrameWindowHandle = 0x100;
  static constexpr platform::WindowHandle kFirstOutputWindowHandle = 0x200;

  Worksheet worksheet_;
  std::vector<std::uint8_t> hostMain_;
  std::vector<std::uint8_t> hostData_;
  std::vector<std::uint8_t> hostFrame_;
  // Handles asked for first when a record's blocks are listed.
  static constexpr int kRecordBlocksGuess = 256;

  std::map<int, std::vector<std::uint8_t>> records_;
  std::map<int, const ModuleEntries*> recordModules_;
  std::map<int, std::vector<std::uint8_t>> instanceHosts_;
  std::map<int, std::vector<std::uint8_t>> outputWindows_;
  std::map<std::pair<int, int>, std::vector<std::uint8_t>> chartSpecs_;
  std::map<std::pair<int, int>, std::string> reports_;
  std::map<std::pair<int, int>, int> reportCounts_;
  std::map<std::pair<int, int>, std::string> notes_;
  std::map<int, int> hostStates_;
  std::vector<HostCommand> commands_;
  std::vector<std::string> expressions_;
  std::string editedVariableName_;
  int markModifiedCalls_ = 0;
  int refreshViewsCalls_ = 0;
  ChartStore charts_;
  ReferenceHost* previous_ = nullptr;
};

}  // namespace host
