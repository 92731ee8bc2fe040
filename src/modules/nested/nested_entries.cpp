// The exported entries of the nested analysis of variance module.
#include <string>

#include "common/messages.h"
#include "dialogs/chart_factor_dialog.h"
#include "dialogs/nested_setup_dialog.h"
#include "modules/nested/nested_charts.h"
#include "modules/nested/nested_module.h"
#include "platform/application.h"
#include "plugin/entries.h"
#include "plugin/entry_steps.h"
#include "plugin/host_objects.h"
#include "plugin/library_state.h"
#include "plugin/name_resolution.h"
#include "plugin/nested_record.h"
#include "plugin/string_object.h"
#include "resources/string_ids.h"

const ModuleConstants kNestedModule = {
    string_ids::kNestedModuleName,  // name string
    0x80A3,                         // slot kind word
    2570,                           // type code
    0,                              // result tag
    3,                              // result sub-tag
    1,                              // new-instance word
    false,                          // factorCount is the parser's
};

namespace {

bool HasRecord(int slot) {
  return IsValidSlot(slot) && SlotTable[slot] != nullptr;
}

int NestedBuilderFor(int outputType, OutputBuilder& builder) {
  switch (outputType) {
    case 1:
      builder = WriteNestedReport;
      return 1;
    case 2:
      builder = WriteLevelTable;
      return 1;
    case 8:
      builder = BuildMeansChart;
      return 1;
    case 9:
    case 10:
    case 11:
      builder = BuildResidualChart;
      return 1;
    default:
      builder = nullptr;
      return 0;
  }
}

int ConfigureNested(int slot, void* hostMain, void* hostData, void* hostFrame, int existing) {
  StoreHostObjects(hostMain, hostData, hostFrame);
  NestedSetUpDialog dialog;
  if (existing != 0 && HasRecord(slot)) {
    NestedRecordView record(SlotTable[slot]);
    dialog.responseText = ReadStringObject(record.responseColumn().name());
    dialog.factorListText = FactorListText(slot);
    dialog.remarkText = ReadStringObject(record.remarkText());
  }
  if (dialog.DoModal() != platform::kIdOk) return 0;
  LibraryState& library = Library();
  library.setUpResponseText = dialog.responseText;
  library.setUpFactorListText = dialog.factorListText;
  library.setUpRemarkText = dialog.remarkText;
  return 1;
}

void AttachNested(int slot, void* record, void* instanceHost, char* nameBuffer, int existing) {
  int offset = AttachInstance(kNestedModule, slot, record, instanceHost, nameBuffer, existing);
  if (!HasRecord(slot)) return;
  const LibraryState& library = Library();
  offset = AppendToNameBuffer(nameBuffer, offset, library.setUpResponseText);
  offset = AppendToNameBuffer(nameBuffer, offset, library.setUpFactorListText);
  AppendToNameBuffer(nameBuffer, offset, library.setUpRemarkText);
  // The library itself carries the response and the remark into the record, so that a host
  // need not read them back from the name buffer.
  NestedRecordView view(record);
  ReplaceStringObject(view.responseColumn().name(), library.setUpResponseText);
  ReplaceStringObject(view.remarkText(), library.setUpRemarkText);
  ParseFactorList(library.setUpFactorListText, slot);
  if (existing == 0) {
    view.meansChartFactor() = 0;
    view.residualChartFactor() = 0;
  }
}

int ComputeNestedInstance(int slot) {
  if (!HasRecord(slot)) return 0;
  BeginComputation(kNestedModule, slot);
  PrepareNameResolution(slot);
  NestedRecordView record(SlotTable[slot]);
  if (ResolveColumn(slot, record_layout::kResponseColumn) == 0) return 0;
  int count = record.factorCount();
  if (count > record_layout::kMaxNestedFactors) count = record_layout::kMaxNestedFactors;
  for (int v = 0; v < count; ++v) {
    if (ResolveColumn(slot, record_layout::kFactorColumn + v) == 0) return 0;
  }
  MarkComputed(slot);
  platform::BeginWaitCursor();
  ComputeNested(slot);
  platform::EndWaitCursor();
  return 1;
}

int SetUpNested(int slot, void* record, void* instanceHost, void* hostMain, void* hostData,
                void* hostFrame) {
  if (!IsValidSlot(slot) || record == nullptr) return 0;
  BeginSetUp(kNestedModule, slot, record, instanceHost, hostMain, hostData, hostFrame);
  NestedRecordView view(record);
  bool accepted = CheckVariableName(0, ReadStringObject(view.responseColumn().name()), 0, 1) != 0;
  int count = view.factorCount();
  if (count > record_layout::kMaxNestedFactors) count = record_layout::kMaxNestedFactors;
  for (int v = 0; v < count && accepted; ++v) {
    accepted = CheckVariableName(0, ReadStringObject(view.factorColumn(v).name()), 0, 1) != 0;
  }
  if (!accepted) {
    view.statusCode() = string_ids::kVariableNameRejected;
    return 0;
  }
  CopyHostCountsToRecord(slot);
  ComputeNestedInstance(slot);
  ReleaseAuxBlockIfFlagged(slot);
  return 1;
}

int RenderNested(void* window, int slot, int outputType, void* chartSpec) {
  if (!HasRecord(slot)) return 0;
  OutputBuilder builder = nullptr;
  NestedBuilderFor(outputType, builder);
  return RenderOutput(window, slot, outputType, chartSpec, builder);
}

int OptionsNested(void* window, int slot, int outputType, void* chartSpec, int passOn,
                  std::int32_t* result) {
  if (result != nullptr) *result = 0;
  if (!HasRecord(slot)) return 0;
  NestedRecordView record(SlotTable[slot]);
  if (outputType != 1 && record.statusCode() != 0) return 0;
  if (record.statusCode() == string_ids::kVariableNameRejected) return 0;
  if (outputType != 8 && outputType != 9) {
    ShowMessage(string_ids::kNoOptionsForOutput);
    return 1;
  }
  ChartFactorDialog dialog(platform::ActiveWindow());
  dialog.chartMode = outputType == 8 ? 0 : 1;
  FieldRef<std::int32_t> choice =
      outputType == 8 ? record.meansChartFactor() : record.residualChartFactor();
  dialog.chosenIndex = choice;
  int names = record.factorsUsed();
  if (names > ChartFactorDialog::kMaxFactorNames) names = ChartFactorDialog::kMaxFactorNames;
  if (names > record_layout::kMaxNestedFactors) names = record_layout::kMaxNestedFactors;
  for (int v = 0; v < names; ++v) {
    dialog.factorNames[v] = ReadStringObject(record.factorColumn(v).name());
  }
  dialog.factorNameCount = names;
  if (dialog.DoModal() != platform::kIdOk) return 0;
  choice = dialog.chosenIndex;
  MarkHostModified();
  record.statusCode() = 0;
  RenderNested(window, slot, outputType, chartSpec);
  (void)passOn;
  return 1;
}

int RecomputeNested(void* window, int slot, int passOn) {
  if (!HasRecord(slot)) return 0;
  platform::BeginWaitCursor();
  ComputeNested(slot);
  platform::EndWaitCursor();
  RenderNested(window, slot, 1, nullptr);
  (void)passOn;
  AnalysisRecordView record(SlotTable[slot]);
  for (int t = 1; t < record_layout::kOutputTypeCount; ++t) record.outputStale(t) = 1;
  return 1;
}

}  // namespace

extern "C" {

std::int32_t STATMODS_STDCALL NestedConfigure(std::int32_t slot, void* hostMain, void* hostData,
                                              void* hostFrame, std::int32_t existing,
                                              std::int32_t /*reserved*/) {
  return GuardEntry(0,
                    [&] { return ConfigureNested(slot, hostMain, hostData, hostFrame, existing); });
}

void STATMODS_STDCALL NestedAttach(std::int32_t slot, void* record, void* instanceHost,
                                   char* nameBuffer, std::int32_t existing,
                                   std::int32_t /*reserved*/) {
  GuardVoidEntry([&] { AttachNested(slot, record, instanceHost, nameBuffer, existing); });
}

std::int32_t STATMODS_STDCALL NestedSetUp(std::int32_t slot, void* record, void* instanceHost,
                                          void* hostMain, void* hostData, void* hostFrame,
                                          std::int32_t /*reserved*/) {
  return GuardEntry(
      0, [&] { return SetUpNested(slot, record, instanceHost, hostMain, hostData, hostFrame); });
}

std::int32_t STATMODS_STDCALL NestedComputeInstance(std::int32_t slot, std::int32_t /*reserved1*/,
                                                    std::int32_t /*reserved2*/) {
  return GuardEntry(0, [&] { return ComputeNestedInstance(slot); });
}

std::int32_t STATMODS_STDCALL NestedRender(void* window, std::int32_t slot, std::int32_t outputType,
                                           void* chartSpec, std::int32_t /*passOn*/) {
  return GuardEntry(0, [&] { return RenderNested(window, slot, outputType, chartSpec); });
}

std::int32_t STATMODS_STDCALL NestedOptions(void* window, std::int32_t slot,
                                            std::int32_t outputType, void* chartSpec,
                                            std::int32_t passOn, std::int32_t /*reserved*/,
                                            std::int32_t* result) {
  return GuardEntry(
      0, [&] { return OptionsNested(window, slot, outputType, chartSpec, passOn, result); });
}

std::int32_t STATMODS_STDCALL NestedRecompute(void* window, std::int32_t slot,
                                              std::int32_t /*reserved1*/,
                                              std::int32_t /*reserved2*/, std::int32_t passOn,
                                              std::int32_t /*reserved3*/) {
  return GuardEntry(0, [&] { return RecomputeNested(window, slot, passOn); });
}

void STATMODS_STDCALL StatmodsSetNoteSwitch(std::int32_t on) {
  Library().noteSwitch = on != 0 ? 1 : 0;
}

}  // extern "C"
