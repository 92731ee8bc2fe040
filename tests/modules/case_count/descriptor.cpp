// The case count module: its constants, its hooks into the shared entry family and its report.
#include "modules/case_count/descriptor.h"

#include <string>

#include "common/names.h"
#include "common/resource_strings.h"
#include "modules/case_count/column_dialog.h"
#include "modules/case_count/count_cases.h"
#include "modules/case_count/record.h"
#include "modules/case_count/string_ids.h"
#include "plugin/entry_family.h"
#include "plugin/library_state.h"
#include "plugin/output_types.h"
#include "plugin/report_delivery.h"
#include "plugin/status_codes.h"
#include "plugin/status_text.h"
#include "plugin/string_object.h"

namespace {

// The column text of the last confirmed set-up dialog, and the slots whose last Attach could
// not store it.
struct CaseCountState {
  std::string columnText;
  bool attachFailed[kSlotCount] = {};
};

CaseCountState& State() {
  static CaseCountState state;
  return state;
}

int Configure(int /*slot*/, int /*existing*/) {
  CaseCountColumnDialog dialog;
  if (dialog.DoModal() != platform::kIdOk) return 0;
  State().columnText = NormaliseName(dialog.columnText);
  return 1;
}

void Attach(int slot, char* nameBuffer, int offset, int /*existing*/) {
  AppendToNameBuffer(nameBuffer, offset, State().columnText);
  CaseCountRecordView record(SlotTable[slot]);
  State().attachFailed[slot] =
      !ReplaceStringObject(record.countedColumn().name(), State().columnText);
}

// A record whose column name could not be stored is out of memory.
int CheckCompute(int slot) {
  return State().attachFailed[slot] ? kStatusNoMemory : 0;
}

std::vector<int> HostColumns(const AnalysisRecordView& /*record*/) {
  return {case_count_layout::kCountedColumn};
}

void Compute(int slot) {
  CaseCountRecordView record(SlotTable[slot]);
  const std::size_t n = record.caseCount() > 0 ? static_cast<std::size_t>(record.caseCount()) : 0;
  if (record.countedColumn().kind() != 'N') {
    record.statusCode() = string_ids::kCountedColumnNotNumeric;
    return;
  }
  record.presentFlags() = FreeBlockIfSet(record.presentFlags());
  record.presentFlags() = AllocBlock(n * sizeof(std::int32_t));
  if (record.presentFlags() == 0) {
    record.statusCode() = kStatusNoMemory;
    return;
  }
  LockedBlock<double> values(record.countedColumn().data());
  LockedBlock<std::int32_t> flags(record.presentFlags());
  if (!values || values.count() < n || !flags) {
    record.statusCode() = kStatusFailureCode1;
    return;
  }
  record.presentCount() = CountPresentCases(values.get(), n, flags.get());
}

int WriteReport(void* /*window*/, int slot, int outputType) {
  CaseCountRecordView record(SlotTable[slot]);
  const std::string column = ReadStringObject(record.countedColumn().name());
  std::string text = record.statusCode() != 0 ? StatusMessageText(record.statusCode())
                                              : FormatResString(string_ids::kPresentCasesFormat,
                                                                record.presentCount().get(),
                                                                record.caseCount().get(), column);
  text += "\n";
  AppendNoteText(text, record.base(), outputType);
  EmitReportText(text, slot, outputType);
  return 1;
}

std::vector<Handle> OwnedBlocks(const AnalysisRecordView& record) {
  CaseCountRecordView view(record.base());
  std::vector<Handle> blocks;
  if (view.countedColumn().name() != 0) blocks.push_back(view.countedColumn().name());
  if (view.presentFlags() != 0) blocks.push_back(view.presentFlags());
  return blocks;
}

void ResetState() {
  State() = CaseCountState();
}

}  // namespace

const ModuleDescriptor& CaseCountModule() {
  static const ModuleDescriptor descriptor = {
      {
          string_ids::kCaseCountModuleName,  // name string
          0x7E57,                            // slot kind word
          0x7E57,                            // type code
          0,                                 // result tag
          0,                                 // result sub-tag
          0,                                 // new-instance word
      },
      Configure,
      Attach,
      nullptr,
      CheckCompute,
      HostColumns,
      Compute,
      {{kOutputReport, OutputKind::kText, "count", "the number of cases that hold a value",
        WriteReport, true}},
      nullptr,
      OwnedBlocks,
      ResetState,
  };
  return descriptor;
}

STATMODS_DEFINE_ENTRY_FAMILY(CaseCount, CaseCountModule())
