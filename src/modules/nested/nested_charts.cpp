#include "modules/nested/nested_charts.h"

#include <cmath>

#include "modules/nested/level_labels.h"
#include "plugin/string_object.h"

int ChartFactor(FieldRef<std::int32_t> choice, const NestedRecordView& record) {
  int f = choice;
  if (f >= record.factorCount() || f < 0) {
    choice = 0;
    f = 0;
  }
  return f;
}

LevelLayout ReadLevelLayout(const NestedRecordView& record) {
  LevelLayout levels;
  int V = record.factorsUsed();
  if (V < 0) V = 0;
  if (V > nested_layout::kMaxNestedFactors) V = nested_layout::kMaxNestedFactors;
  for (int v = 0; v < V; ++v) {
    int total = static_cast<int>(std::lround(record.levelTotals(v)));
    if (total < 0) total = 0;
    levels.offset.push_back(levels.levels);
    levels.total.push_back(total);
    levels.levels += total;
  }
  return levels;
}

std::vector<std::string> ReadLevelLabels(const NestedRecordView& record, const LevelLayout& levels,
                                         int f) {
  std::vector<std::string> labels;
  LockedBlock<char> block(record.levelLabels());
  const std::size_t first = static_cast<std::size_t>(levels.offset[f]);
  const std::size_t count = static_cast<std::size_t>(levels.total[f]);
  if (!block || block.count() < (first + count) * kLevelLabelWidth) return labels;
  for (std::size_t t = 0; t < count; ++t) {
    std::string label(block.get() + (first + t) * kLevelLabelWidth, kLevelLabelWidth);
    std::size_t end = label.find_last_not_of(" \0", std::string::npos, 2);
    label.erase(end == std::string::npos ? 0 : end + 1);
    labels.push_back(label);
  }
  return labels;
}

std::string ColumnName(const ColumnEntryView& column) {
  return ReadStringObject(column.name());
}
