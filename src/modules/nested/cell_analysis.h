// What the analyses from cells (from their summaries and from their moments) share around the
// sums each forms of its own: the included cells' factor values coded into levels as a
// worksheet's cases are, and, once the innermost levels' sums are in, the analysis from them
// upward.
#pragma once

#include <cstddef>
#include <vector>

#include "modules/nested/analyse_nested.h"
#include "modules/nested/nested_analysis.h"

// The cases used (the counts of the included cells, `used` together) into the results, then the
// level codes and sorted order of the included cells and the results' level totals, first cells
// and labels. False with the results' status set when fewer than two cases take part or a factor
// has more levels than can be numbered.
bool CodeCellLevels(const std::vector<FactorValues>& factors, std::size_t cellCount, double used,
                    NestedCaseArrays& cells, NestedResults& results);

// The start of the cells' sums: every level's shift, its first cell's `shiftOf(cell)` (the
// cell holding the level's first case), and its count (the results' wideLevelCounts), shifted
// sum and sum of squares 0.
template <typename ShiftOf>
NestedLevelSums StartCellLevelSums(NestedResults& results, ShiftOf shiftOf) {
  const std::size_t levels = results.levelFirstCases.size();
  NestedLevelSums sums;
  sums.shift.assign(levels, 0.0);
  for (std::size_t t = 0; t < levels; ++t) sums.shift[t] = shiftOf(results.levelFirstCases[t]);
  sums.shiftedSum.assign(levels, 0.0);
  sums.withinSS.assign(levels, 0.0);
  results.wideLevelCounts.assign(levels, 0.0);
  return sums;
}

// From the levels' counts (the results' wideLevelCounts) and shifts and the innermost levels'
// shifted sums and sums of squares: the 32-bit level counts when the `used` cases can be counted
// in 32 bits, the analysis upward, the grand mean and total sum of squares, whether every
// residual is 0 (exactFit: no cell has a spread about its level's mean), and the levels' names.
// False with the results' status set when the analysis cannot be completed.
bool AnalyseFromCellLevels(const std::vector<FactorValues>& factors, double used, bool exactFit,
                           NestedLevelSums& sums, NestedResults& results);
