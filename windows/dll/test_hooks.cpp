// Exports of the test build of the DLL only (statmods_test.dll): the library's movable-block
// counts, an injectable allocation failure and the reset of the library between tests. The
// shipped statmods.dll has none of them.
#include <cstdint>

#include "chart/chart_state.h"
#include "platform/memory_blocks.h"
#include "plugin/entry_family.h"
#include "plugin/library_state.h"
#include "statmods_module_descriptors.h"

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

}  // extern "C"
