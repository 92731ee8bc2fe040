// The factor list of a nested analysis instance: the set-up text, names separated by line
// breaks (commas are accepted too), and the record's factor columns.
#include <string>
#include <vector>

#include "common/names.h"
#include "modules/nested/nested_module.h"
#include "plugin/library_state.h"
#include "plugin/nested_record.h"
#include "plugin/string_object.h"

namespace {

std::vector<std::string> SplitFactorNames(const std::string& text) {
  std::vector<std::string> names;
  std::string current;
  auto flush = [&] {
    std::string name = NormaliseName(current);
    if (!name.empty()) names.push_back(name);
    current.clear();
  };
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == ',') {
      flush();
    } else {
      current += c;
    }
  }
  flush();
  return names;
}

}  // namespace

int ParseFactorList(const std::string& text, int slot) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return 0;
  NestedRecordView record(SlotTable[slot]);
  std::vector<std::string> names = SplitFactorNames(text);
  // The record has factor columns for at most 44 factors; a longer list keeps its first 44 and
  // the computation refuses it (the set-up dialog already refuses such a list).
  int count = static_cast<int>(names.size());
  int stored = count < record_layout::kMaxNestedFactors ? count : record_layout::kMaxNestedFactors;
  for (int v = 0; v < stored; ++v) ReplaceStringObject(record.factorColumn(v).name(), names[v]);
  for (int v = stored; v < record_layout::kMaxNestedFactors; ++v) {
    ClearStringObject(record.factorColumn(v).name());
  }
  record.factorCount() = count;
  return stored;
}

std::string FactorListText(int slot) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return std::string();
  NestedRecordView record(SlotTable[slot]);
  std::string text;
  int count = record.factorCount();
  if (count > record_layout::kMaxNestedFactors) count = record_layout::kMaxNestedFactors;
  for (int v = 0; v < count; ++v) {
    text += ReadStringObject(record.factorColumn(v).name());
    text += '\n';
  }
  return text;
}
