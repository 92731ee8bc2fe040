#include "modules/nested/results_store.h"

#include <memory>
#include <utility>

#include "plugin/library_state.h"

namespace {

// Each slot's results with the record they were computed for: a host may put another record
// into the slot, whose results these are not.
struct KeptResults {
  const std::uint8_t* record = nullptr;
  std::unique_ptr<NestedResults> results;
};

KeptResults& Kept(int slot) {
  static KeptResults kept[kSlotCount];
  return kept[slot];
}

}  // namespace

NestedResults* SlotResults(int slot) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return nullptr;
  KeptResults& kept = Kept(slot);
  return kept.record == SlotTable[slot] ? kept.results.get() : nullptr;
}

void KeepSlotResults(int slot, NestedResults results) {
  if (!IsValidSlot(slot)) return;
  KeptResults& kept = Kept(slot);
  kept.results = std::make_unique<NestedResults>(std::move(results));
  kept.record = SlotTable[slot];
}

void ForgetSlotResults(int slot) {
  if (!IsValidSlot(slot)) return;
  Kept(slot) = KeptResults();
}

void ForgetAllSlotResults() {
  for (int slot = 0; slot < kSlotCount; ++slot) ForgetSlotResults(slot);
}
