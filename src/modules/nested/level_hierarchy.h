// The nesting of the levels, recovered from their counts.
//
// Levels lie end to end per factor and, within a factor, in sorted order, so the levels nested in
// one level of the enclosing factor are contiguous and follow the order of their parents.
// Walking a factor's levels while summing their counts, the current parent is complete when the
// sum reaches the parent's count.
#pragma once

#include <vector>

struct LevelHierarchy {
  std::vector<int> offset;  // position of factor v's first level in the per-level blocks
  std::vector<int> total;   // number of levels of factor v
  std::vector<int> parent;  // per level: position of the enclosing level (-1 for factor 0)

  int factorOf(int position) const;
};

// Builds the hierarchy of V factors with the given level totals from the level counts. Returns
// false when the counts do not nest (a parent's children do not add up to it).
bool BuildLevelHierarchy(const int* levelCounts, const std::vector<int>& totals,
                         LevelHierarchy& hierarchy);
// The same from counts held as doubles (whole numbers, exact up to 2^53).
bool BuildLevelHierarchy(const double* levelCounts, const std::vector<int>& totals,
                         LevelHierarchy& hierarchy);
