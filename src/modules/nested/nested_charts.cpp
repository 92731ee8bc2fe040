#include "modules/nested/nested_charts.h"

#include "plugin/string_object.h"

int ChartFactor(FieldRef<std::int32_t> choice, const NestedRecordView& record) {
  int f = choice;
  if (f >= record.factorCount() || f < 0) {
    choice = 0;
    f = 0;
  }
  return f;
}

LevelLayout LayoutOfLevels(const NestedResults& results) {
  LevelLayout levels;
  for (int total : results.levelTotals) {
    levels.offset.push_back(levels.levels);
    levels.total.push_back(total);
    levels.levels += total;
  }
  return levels;
}

std::vector<std::string> LevelLabelsOf(const NestedResults& results, int f) {
  std::vector<std::string> labels;
  const int first = FirstLevelOf(results, f);
  for (int j = 0; j < results.levelTotals[static_cast<std::size_t>(f)]; ++j) {
    labels.push_back(LevelLabel(results, first + j));
  }
  return labels;
}

std::string ColumnName(const ColumnEntryView& column) {
  return ReadStringObject(column.name());
}
