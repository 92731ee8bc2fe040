// Exports of the test build of the DLL only (statmods_test.dll): the library's movable-block
// counts, an injectable allocation failure, the reset of the library between tests, and the
// shared dialogs that no module entry of the tests opens, run on their own. The shipped
// statmods.dll has none of them.
#include <cstdint>

#include "chart/chart_state.h"
#include "common/resource_strings.h"
#include "dialogs/level_dialog.h"
#include "dialogs/one_sample_dialog.h"
#include "dialogs/store_columns_dialog.h"
#include "dialogs/tolerance_dialog.h"
#include "dialogs/two_sample_dialog.h"
#include "dialogs/variable_selection_dialog.h"
#include "modules/nested/string_ids.h"
#include "platform/memory_blocks.h"
#include "plugin/entry_family.h"
#include "plugin/library_state.h"
#include "statmods_module_descriptors.h"

namespace {

// Runs a dialog modally; 1 when it was confirmed, 2 when cancelled.
int Run(platform::Dialog& dialog) {
  return dialog.DoModal() == platform::kIdOk ? 1 : 2;
}

}  // namespace

extern "C" {

// The library's movable blocks still allocated and those it holds locked.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsBlockCounts(std::int32_t* liveBlocks,
                                                          std::int32_t* lockedBlocks) {
  GuardVoidEntry([&] {
    platform::BlockStatistics stats = platform::GetBlockStatistics();
    if (liveBlocks != nullptr) *liveBlocks = stats.liveBlocks;
    if (lockedBlocks != nullptr) *lockedBlocks = stats.lockedBlocks;
  });
}

// Makes the library's k-th movable-block allocation from now fail (0: none fails). Returns the
// number of allocations requested since the previous call.
STATMODS_EXPORT std::int32_t STATMODS_STDCALL StatmodsFailAllocationAt(std::int32_t k) {
  std::int32_t requested = platform::AllocationsSinceInjection();
  platform::FailAllocationAt(k);
  return requested;
}

// Returns the library to the state of a freshly loaded one: empty slot tables, no host objects,
// every module's own state forgotten. A test host calls it once it has freed its records.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsResetForTests() {
  GuardVoidEntry([] {
    ResetLibraryState();
    ResetChartBuilder();
    ResetEveryModuleState();
  });
}

// Runs one of the shared dialogs with its members' defaults (the store dialog with the nested
// analysis's two rows): 1 when it was confirmed, 2 when cancelled, 0 for another template.
STATMODS_EXPORT std::int32_t STATMODS_STDCALL StatmodsRunDialogForTests(std::int32_t templateId) {
  return GuardEntry<std::int32_t>(0, [&]() -> std::int32_t {
    switch (templateId) {
      case StoreColumnsDialog::kTemplateId: {
        StoreColumnsDialog dialog;
        dialog.rowCount = 2;
        dialog.typeCode = 2570;
        dialog.rowLabel[0] = LoadResString(string_ids::kComponentsRowLabel);
        dialog.columnName[0] = LoadResString(string_ids::kComponentsColumnName);
        dialog.rowLabel[1] = LoadResString(string_ids::kResidualsRowLabel);
        dialog.columnName[1] = LoadResString(string_ids::kResidualsColumnName);
        return Run(dialog);
      }
      case VariableSelectionDialog::kTemplateId: {
        VariableSelectionDialog dialog;
        return Run(dialog);
      }
      case OneSampleDialog::kTemplateId: {
        OneSampleDialog dialog;
        return Run(dialog);
      }
      case TwoSampleDialog::kTemplateId: {
        TwoSampleDialog dialog;
        return Run(dialog);
      }
      case LevelDialog::kTemplateId: {
        LevelDialog dialog;
        return Run(dialog);
      }
      case ToleranceDialog::kTemplateId: {
        ToleranceDialog dialog;
        return Run(dialog);
      }
      default:
        return 0;
    }
  });
}

}  // extern "C"
