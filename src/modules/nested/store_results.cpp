// StoreResults: writes an instance's variance components and residuals into columns of the
// host's data, through the store dialog and the host's column services.
#include <cstdint>
#include <string>

#include "common/blocks.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "dialogs/store_columns_dialog.h"
#include "modules/nested/exports.h"
#include "modules/nested/record.h"
#include "modules/nested/string_ids.h"
#include "platform/application.h"
#include "platform/modal_driver.h"
#include "plugin/entry_family.h"
#include "plugin/host_objects.h"
#include "plugin/host_services.h"
#include "plugin/library_state.h"

namespace {

constexpr int kComponentsRow = 0;
constexpr int kResidualsRow = 1;
// The host state that asks for the host's command before its data change, and the command.
constexpr int kHostStateBeforeWrite = 23;
constexpr std::uint32_t kCommandMessage = 0x111;
constexpr int kBeforeWriteCommand = 20;
// The width of a stored value's text.
constexpr int kStoredValueWidth = 16;

// Writes values [0, count) of a block into a column, one cell per value, and ends the column
// there. A block shorter than count (a record the host left inconsistent) writes what it holds.
void WriteColumn(int column, const LockedBlock<double>& values, int count) {
  std::size_t held = values.get() != nullptr ? values.count() : 0;
  if (count < 0) count = 0;
  if (static_cast<std::size_t>(count) > held) count = static_cast<int>(held);
  for (int i = 0; i < count; ++i) {
    SetCellText(column, i + 1, FormatReal(values.get()[i], kStoredValueWidth).c_str());
  }
  SetColumnLength(column, count, 0);
}

void StoreResults(int slot) {
  if (!HasRecord(slot)) return;
  NestedRecordView record(SlotTable[slot]);
  if (record.statusCode() != 0) return;

  StoreColumnsDialog dialog;
  dialog.rowCount = 2;
  dialog.typeCode = record.typeCode();
  dialog.rowLabel[kComponentsRow] = LoadResString(string_ids::kComponentsRowLabel);
  dialog.columnName[kComponentsRow] = LoadResString(string_ids::kComponentsColumnName);
  dialog.rowLabel[kResidualsRow] = LoadResString(string_ids::kResidualsRowLabel);
  dialog.columnName[kResidualsRow] = LoadResString(string_ids::kResidualsColumnName);
  if (dialog.DoModal() != platform::kIdOk) return;

  LibraryState& library = Library();
  if (QueryHostState(kHostStateBeforeWrite) == 1 && library.hostFrame != nullptr) {
    SendHostCommand(HostWindowView(library.hostFrame).windowHandle(), kCommandMessage,
                    kBeforeWriteCommand, 0);
  }
  {
    LockedBlock<double> components(record.varianceComponents());
    LockedBlock<double> residuals(record.residuals());
    ScopedWaitCursor waitCursor;
    BeginColumnWrite(0);
    if (dialog.rowTicked[kComponentsRow] != 0) {
      WriteColumn(dialog.targetColumn[kComponentsRow], components, record.sourceCount());
    }
    if (dialog.rowTicked[kResidualsRow] != 0) {
      WriteColumn(dialog.targetColumn[kResidualsRow], residuals, record.caseCount());
    }
    if (library.hostData != nullptr) HostDataView(library.hostData).dataChanged() = 1;
    EndColumnWrite();
  }
}

}  // namespace

extern "C" {

void STATMODS_STDCALL NestedStoreResults(std::int32_t slot) {
  GuardEntry(0, [&] {
    StoreResults(slot);
    return 0;
  });
}

}  // extern "C"
