#include "plugin/entry_family.h"

#include <cstring>

#include "common/messages.h"
#include "common/resource_strings.h"
#include "platform/application.h"
#include "platform/window.h"
#include "plugin/host_objects.h"
#include "plugin/host_operations.h"
#include "plugin/host_services.h"
#include "plugin/library_state.h"
#include "plugin/name_resolution.h"
#include "plugin/output_types.h"
#include "resources/string_ids.h"

void StoreHostObjects(void* hostMain, void* hostData, void* hostFrame) {
  LibraryState& library = Library();
  library.hostMain = static_cast<std::uint8_t*>(hostMain);
  library.hostData = static_cast<std::uint8_t*>(hostData);
  library.hostFrame = static_cast<std::uint8_t*>(hostFrame);
}

void MarkHostModified() {
  host_operations::MarkModified(Library().hostMain);
}

void RefreshHostViews(AnalysisRecordView record) {
  host_operations::RefreshViews(record.base());
}

void MarkOtherOutputsStale(AnalysisRecordView record, int outputType) {
  for (int t = 0; t < record_layout::kOutputTypeCount; ++t) {
    if (t + 1 != outputType) record.outputStale(t) = 1;
  }
}

bool HasRecord(int slot) {
  return IsValidSlot(slot) && SlotTable[slot] != nullptr;
}

int AppendToNameBuffer(char* nameBuffer, int offset, const std::string& text) {
  if (nameBuffer == nullptr || offset < 0 || offset >= kNameBufferSize) return offset;
  std::size_t room = static_cast<std::size_t>(kNameBufferSize - offset - 1);
  std::size_t length = text.size() < room ? text.size() : room;
  std::memcpy(nameBuffer + offset, text.data(), length);
  nameBuffer[offset + static_cast<int>(length)] = '\0';
  return offset + static_cast<int>(length) + 1;
}

namespace {

// Tells the user that an output could not be built for want of memory; says nothing when even
// the message cannot be had.
void ShowOutputOutOfMemory(int outputType) noexcept {
  try {
    ShowMessage(outputType >= kOutputFirstChart ? string_ids::kChartOutOfMemory
                                                : string_ids::kComputationOutOfMemory);
  } catch (...) {
  }
}

// The computation of an instance: the status reset, the module's checks, the resolution of the
// host columns, the marks of every output as stale (ComputeInstance's, not those of the entries
// that draw an output themselves) and the computation under the wait cursor.
int ComputeRecord(const ModuleDescriptor& module, int slot, AnalysisRecordView record,
                  bool markEveryOutputStale) {
  record.statusCode() = 0;
  record.resultTag() = module.constants.resultTag;
  record.resultSubTag() = module.constants.resultSubTag;
  record.resetWord() = 0;
  if (Library().attachIncomplete[slot]) {
    record.statusCode() = kStatusNoMemory;
    return 0;
  }
  if (module.checkCompute != nullptr) {
    int refusal = module.checkCompute(slot);
    if (refusal != 0) {
      record.statusCode() = refusal;
      return 0;
    }
  }
  if (module.hostColumns != nullptr) {
    const std::vector<int> columns = module.hostColumns(record);
    PrepareNameResolution(slot, columns);
    for (int column : columns) {
      if (ResolveColumn(slot, column) == 0) return 0;
    }
  }
  if (markEveryOutputStale) {
    for (int t = 0; t < record_layout::kOutputTypeCount; ++t) record.outputStale(t) = 1;
  }
  if (record.computedOnce() == 0) {
    HostMainView hostMain(Library().hostMain);
    if (hostMain.valid()) hostMain.computedCount() = hostMain.computedCount() + 1;
  }
  record.computedOnce() = 1;
  ScopedWaitCursor waitCursor;
  if (module.compute != nullptr) module.compute(slot);
  return 1;
}

}  // namespace

int RenderOutput(void* window, int slot, int outputType, void* chartSpec, OutputBuilder builder) {
  Library().currentChart = static_cast<std::uint8_t*>(chartSpec);
  ScopedWaitCursor waitCursor;
  int result = 0;
  // An output that cannot be built for want of memory is not delivered; the record's results
  // stay as they are, valid for the next try.
  try {
    if (builder != nullptr) result = builder(window, slot, outputType);
  } catch (const std::bad_alloc&) {
    ShowOutputOutOfMemory(outputType);
  } catch (const std::length_error&) {
    ShowOutputOutOfMemory(outputType);
  }
  HostWindowView view(window);
  if (view.valid()) platform::InvalidateWholeWindow(view.windowHandle());
  return result;
}

int ConfigureEntry(const ModuleDescriptor& module, int slot, void* hostMain, void* hostData,
                   void* hostFrame, int existing) {
  StoreHostObjects(hostMain, hostData, hostFrame);
  return module.configure != nullptr ? module.configure(slot, existing) : 1;
}

void AttachEntry(const ModuleDescriptor& module, int slot, void* record, void* instanceHost,
                 char* nameBuffer, int existing) {
  if (!IsValidSlot(slot) || record == nullptr) return;
  SlotTable[slot] = static_cast<std::uint8_t*>(record);
  InstanceHostTable[slot] = static_cast<std::uint8_t*>(instanceHost);
  AnalysisRecordView view(record);
  HostMainView hostMain(Library().hostMain);
  if (hostMain.valid()) {
    view.caseCount() = hostMain.caseCount().get();
    view.auxFlag() = hostMain.auxFlagSource().get();
  }
  view.slotNumber() = slot;
  view.typeCode() = module.constants.typeCode;
  if (hostMain.valid()) hostMain.slotKind(slot) = module.constants.slotKindWord;
  if (existing == 0) {
    if (hostMain.valid()) {
      view.hostSetting1() = hostMain.hostSetting1().get();
      view.hostSetting2() = hostMain.hostSetting2().get();
    }
    view.newInstanceWord() = module.constants.newInstanceWord;
    // A new instance advances the host's next slot when it takes that slot.
    if (hostMain.valid() && hostMain.nextSlot() == slot) hostMain.nextSlot() = slot + 1;
  }
  MarkHostModified();
  // Cleared only when the module's Attach has run to its end.
  Library().attachIncomplete[slot] = true;
  int offset = AppendToNameBuffer(nameBuffer, 0, LoadResString(module.constants.nameStringId));
  if (module.attach != nullptr) module.attach(slot, nameBuffer, offset, existing);
  Library().attachIncomplete[slot] = false;
}

int SetUpEntry(const ModuleDescriptor& module, int slot, void* record, void* instanceHost,
               void* hostMain, void* hostData, void* hostFrame) {
  if (!IsValidSlot(slot) || record == nullptr) return 0;
  SlotTable[slot] = static_cast<std::uint8_t*>(record);
  InstanceHostTable[slot] = static_cast<std::uint8_t*>(instanceHost);
  StoreHostObjects(hostMain, hostData, hostFrame);
  HostMainView main(hostMain);
  if (main.valid()) {
    main.slotKind(slot) = module.constants.slotKindWord;
    main.currentSlot() = slot;
    main.caseCount() = GetCaseCount();
    main.auxFlagSource() = 0;
  }
  AnalysisRecordView view(record);
  const int checked = GuardComputation(view, [&] {
    const int refusal = Library().attachIncomplete[slot] ? kStatusNoMemory
                        : module.checkSetUp != nullptr   ? module.checkSetUp(slot)
                                                         : 0;
    view.statusCode() = refusal;
    return refusal == 0 ? 1 : 0;
  });
  if (checked == 0) return 0;
  if (main.valid()) {
    view.caseCount() = main.caseCount().get();
    view.auxFlag() = main.auxFlagSource().get();
  }
  ComputeInstanceEntry(module, slot);
  // The host's auxiliary block goes once the computation has run, when the host asked for it.
  if (view.auxFlag() != 0 && view.auxBlock() != 0)
    view.auxBlock() = FreeBlockIfSet(view.auxBlock());
  return 1;
}

int ComputeInstanceEntry(const ModuleDescriptor& module, int slot) {
  if (!HasRecord(slot)) return 0;
  AnalysisRecordView record(SlotTable[slot]);
  return GuardComputation(record, [&] { return ComputeRecord(module, slot, record, true); });
}

int RenderEntry(const ModuleDescriptor& module, void* window, int slot, int outputType,
                void* chartSpec) {
  if (!HasRecord(slot)) return 0;
  const ModuleOutput* output = FindOutput(module.outputs, outputType);
  return RenderOutput(window, slot, outputType, chartSpec,
                      output != nullptr ? output->builder : nullptr);
}

int OptionsEntry(const ModuleDescriptor& module, void* window, int slot, int outputType,
                 void* chartSpec, int /*passOn*/, std::int32_t* result) {
  if (result != nullptr) *result = 0;
  if (!HasRecord(slot) || module.editOptions == nullptr) return 0;
  AnalysisRecordView record(SlotTable[slot]);
  // An instance without results offers only its report's options; one whose names were refused
  // offers none.
  if (outputType != kOutputReport && record.statusCode() != 0) return 0;
  if (record.statusCode() == string_ids::kVariableNameRejected) return 0;
  const OptionsEdit edit = module.editOptions(window, slot, outputType);
  if (edit == OptionsEdit::kNoOptions) {
    ShowMessage(string_ids::kNoOptionsForOutput);
    return 1;
  }
  if (edit == OptionsEdit::kCancelled) return 0;
  MarkHostModified();
  record.statusCode() = 0;
  const bool inputsChanged = edit == OptionsEdit::kInputsChanged;
  if (inputsChanged) {
    GuardComputation(record, [&] { return ComputeRecord(module, slot, record, false); });
  }
  RenderEntry(module, window, slot, outputType, chartSpec);
  if (inputsChanged) {
    MarkOtherOutputsStale(record, outputType);
    RefreshHostViews(record);
  }
  return 1;
}

int RecomputeEntry(const ModuleDescriptor& module, void* window, int slot) {
  if (!HasRecord(slot)) return 0;
  AnalysisRecordView record(SlotTable[slot]);
  const int cases = GetCaseCount();
  record.caseCount() = cases;
  HostMainView hostMain(Library().hostMain);
  if (hostMain.valid()) hostMain.caseCount() = cases;
  GuardComputation(record, [&] { return ComputeRecord(module, slot, record, false); });
  RenderEntry(module, window, slot, kOutputReport, nullptr);
  MarkOtherOutputsStale(record, kOutputReport);
  return 1;
}

int RecordBlocksEntry(const ModuleDescriptor& module, void* record, std::uint32_t* handles,
                      int capacity) {
  if (record == nullptr || module.ownedBlocks == nullptr) return 0;
  const std::vector<Handle> blocks = module.ownedBlocks(AnalysisRecordView(record));
  const int count = static_cast<int>(blocks.size());
  for (int i = 0; i < count && i < capacity && handles != nullptr; ++i) handles[i] = blocks[i];
  return count;
}

int ExplainEntry(const ModuleDescriptor& module, int slot, int outputType, char* buffer,
                 int capacity) {
  if (buffer != nullptr && capacity > 0) buffer[0] = '\0';
  if (!HasRecord(slot) || module.explain == nullptr) return 0;
  // A record of another module lays out its own fields differently: it is not read.
  if (AnalysisRecordView(SlotTable[slot]).typeCode() != module.constants.typeCode) return 0;
  const std::string text = module.explain(slot, outputType);
  if (buffer != nullptr && capacity > 0) {
    const std::size_t room = static_cast<std::size_t>(capacity) - 1;
    const std::size_t length = text.size() < room ? text.size() : room;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
  }
  return static_cast<int>(text.size());
}
