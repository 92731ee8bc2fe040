// What the nested analysis charts take from the record and from the slot's results: the factor
// a chart shows, where each factor's levels lie among all levels, and the levels' labels.
#pragma once

#include <string>
#include <vector>

#include "modules/nested/nested_results.h"
#include "modules/nested/record.h"

// The factor a chart shows: the stored choice, or 0 (stored back) when it lies beyond the
// current factor list.
int ChartFactor(FieldRef<std::int32_t> choice, const NestedRecordView& record);

// Where each factor's levels start among all levels, and how many there are.
struct LevelLayout {
  std::vector<int> offset;
  std::vector<int> total;
  int levels = 0;  // all factors together
};
LevelLayout LayoutOfLevels(const NestedResults& results);

// The labels of factor f's levels as the record holds them, trailing blanks removed.
std::vector<std::string> LevelLabelsOf(const NestedResults& results, int f);

// The name of a column entry.
std::string ColumnName(const ColumnEntryView& column);
