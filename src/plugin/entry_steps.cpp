#include "plugin/entry_steps.h"

#include <cstring>

#include "common/blocks.h"
#include "common/resource_strings.h"
#include "platform/application.h"
#include "platform/window.h"
#include "plugin/analysis_record.h"
#include "plugin/entries.h"
#include "plugin/host_objects.h"
#include "plugin/host_services.h"
#include "plugin/library_state.h"

void StoreHostObjects(void* hostMain, void* hostData, void* hostFrame) {
  LibraryState& library = Library();
  library.hostMain = static_cast<std::uint8_t*>(hostMain);
  library.hostData = static_cast<std::uint8_t*>(hostData);
  library.hostFrame = static_cast<std::uint8_t*>(hostFrame);
}

void MarkHostModified() {
  if (Library().hostMain != nullptr) HostMarkModified(Library().hostMain, 1);
}

int AppendToNameBuffer(char* nameBuffer, int offset, const std::string& text) {
  if (nameBuffer == nullptr || offset < 0 || offset >= kNameBufferSize) return offset;
  std::size_t room = static_cast<std::size_t>(kNameBufferSize - offset - 1);
  std::size_t length = text.size() < room ? text.size() : room;
  std::memcpy(nameBuffer + offset, text.data(), length);
  nameBuffer[offset + static_cast<int>(length)] = '\0';
  return offset + static_cast<int>(length) + 1;
}

int AttachInstance(const ModuleConstants& module, int slot, void* record, void* instanceHost,
                   char* nameBuffer, int existing) {
  if (!IsValidSlot(slot) || record == nullptr) return 0;
  SlotTable[slot] = static_cast<std::uint8_t*>(record);
  InstanceHostTable[slot] = static_cast<std::uint8_t*>(instanceHost);
  AnalysisRecordView view(record);
  HostMainView hostMain(Library().hostMain);
  if (hostMain.valid()) {
    view.caseCount() = hostMain.caseCount().get();
    view.auxFlag() = hostMain.auxFlagSource().get();
  }
  view.slotNumber() = slot;
  view.typeCode() = module.typeCode;
  if (hostMain.valid()) hostMain.slotKind(slot) = module.slotKindWord;
  if (existing == 0) {
    if (hostMain.valid()) {
      view.hostSetting1() = hostMain.hostSetting1().get();
      view.hostSetting2() = hostMain.hostSetting2().get();
    }
    view.newInstanceWord() = module.newInstanceWord;
    if (module.clearsFactorCountOfNewInstance) view.factorCount() = 0;
    if (hostMain.valid() && hostMain.nextSlot() == slot) hostMain.nextSlot() = slot + 1;
  }
  MarkHostModified();
  return AppendToNameBuffer(nameBuffer, 0, LoadResString(module.nameStringId));
}

void BeginSetUp(const ModuleConstants& module, int slot, void* record, void* instanceHost,
                void* hostMain, void* hostData, void* hostFrame) {
  SlotTable[slot] = static_cast<std::uint8_t*>(record);
  InstanceHostTable[slot] = static_cast<std::uint8_t*>(instanceHost);
  StoreHostObjects(hostMain, hostData, hostFrame);
  HostMainView main(hostMain);
  if (!main.valid()) return;
  main.slotKind(slot) = module.slotKindWord;
  main.currentSlot() = slot;
  main.caseCount() = GetCaseCount();
  main.auxFlagSource() = 0;
}

void CopyHostCountsToRecord(int slot) {
  AnalysisRecordView record(SlotTable[slot]);
  HostMainView hostMain(Library().hostMain);
  if (!hostMain.valid()) return;
  record.caseCount() = hostMain.caseCount().get();
  record.auxFlag() = hostMain.auxFlagSource().get();
}

void ReleaseAuxBlockIfFlagged(int slot) {
  AnalysisRecordView record(SlotTable[slot]);
  if (record.auxFlag() != 0 && record.auxBlock() != 0) {
    record.auxBlock() = FreeBlockIfSet(record.auxBlock());
  }
}

void BeginComputation(const ModuleConstants& module, int slot) {
  AnalysisRecordView record(SlotTable[slot]);
  record.statusCode() = 0;
  record.resultTag() = module.resultTag;
  record.resultSubTag() = module.resultSubTag;
  record.resetWord() = 0;
}

void MarkComputed(int slot) {
  AnalysisRecordView record(SlotTable[slot]);
  for (int t = 0; t < record_layout::kOutputTypeCount; ++t) record.outputStale(t) = 1;
  if (record.computedOnce() == 0) {
    HostMainView hostMain(Library().hostMain);
    if (hostMain.valid()) hostMain.computedCount() = hostMain.computedCount() + 1;
  }
  record.computedOnce() = 1;
}

int RenderOutput(void* window, int slot, int outputType, void* chartSpec, OutputBuilder builder) {
  Library().currentChart = static_cast<std::uint8_t*>(chartSpec);
  platform::BeginWaitCursor();
  int result = 0;
  if (builder != nullptr) result = builder(window, slot, outputType);
  HostWindowView view(window);
  if (view.valid()) platform::InvalidateWholeWindow(view.windowHandle());
  platform::EndWaitCursor();
  return result;
}
