// The factor list of a nested analysis instance: the set-up text, names separated by line
// breaks (commas are accepted too), and the record's factor columns.
#include <string>
#include <vector>

#include "common/names.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/record.h"
#include "plugin/library_state.h"
#include "plugin/string_object.h"

int ParseFactorList(const std::string& text, int slot) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return 0;
  NestedRecordView record(SlotTable[slot]);
  std::vector<std::string> names = SplitNameList(text);
  // The record has factor columns for at most 44 factors; a longer list keeps its first 44 and
  // the computation refuses it (the set-up dialog already refuses such a list).
  int count = static_cast<int>(names.size());
  int stored = count < nested_layout::kMaxNestedFactors ? count : nested_layout::kMaxNestedFactors;
  bool allStored = true;
  for (int v = 0; v < stored; ++v) {
    allStored = ReplaceStringObject(record.factorColumn(v).name(), names[v]) && allStored;
  }
  for (int v = stored; v < nested_layout::kMaxNestedFactors; ++v) {
    ClearStringObject(record.factorColumn(v).name());
  }
  record.factorCount() = count;
  return allStored ? stored : -1;
}

std::string FactorListText(int slot) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return std::string();
  NestedRecordView record(SlotTable[slot]);
  std::string text;
  int count = record.factorCount();
  if (count > nested_layout::kMaxNestedFactors) count = nested_layout::kMaxNestedFactors;
  for (int v = 0; v < count; ++v) {
    text += ReadStringObject(record.factorColumn(v).name());
    text += '\n';
  }
  return text;
}
