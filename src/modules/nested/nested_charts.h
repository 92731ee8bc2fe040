// What the nested analysis charts read from the record: the factor a chart shows, where each
// factor's levels lie in the per-level blocks, and the levels' labels.
#pragma once

#include <string>
#include <vector>

#include "modules/nested/record.h"

// The factor a chart shows: the stored choice, or 0 (stored back) when it lies beyond the
// current factor list.
int ChartFactor(FieldRef<std::int32_t> choice, const NestedRecordView& record);

// Where each factor's levels start in the per-level blocks, and how many there are.
struct LevelLayout {
  std::vector<int> offset;
  std::vector<int> total;
  int levels = 0;  // all factors together
};
LevelLayout ReadLevelLayout(const NestedRecordView& record);

// The labels of factor f's levels, trailing blanks removed (empty when the block is short).
std::vector<std::string> ReadLevelLabels(const NestedRecordView& record, const LevelLayout& levels,
                                         int f);

// The name of a column entry.
std::string ColumnName(const ColumnEntryView& column);
