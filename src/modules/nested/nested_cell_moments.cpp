/*
 * Turns the moments of cells into the level sums from which the shared analysis starts. A first
 * pass marks the usable cells and totals their cases, then the marked cells are coded into levels.
 * A second pass adds each cell's count to its level of every factor, but joins its moments at the
 * innermost level only. Coding has to come before that pass, which indexes by the codes and totals
 * it leaves.
 */
#include "modules/nested/nested_cell_moments.h"

#include "modules/nested/cell_analysis.h"
#include "modules/nested/level_coding.h"
#include "modules/nested/nested_results.h"

NestedResults ComputeNestedAnalysisFromCellMoments(const NestedCellMomentsInput& input,
                                                   NestedCaseArrays& cells) {
  NestedResults results;
  results.fromCells = true;
  results.caseCount = input.cellCount;
  const std::size_t cellCount = input.cellCount;
  const int V = static_cast<int>(input.factors.size());
  const CellMoments* moments = input.moments;

  // Cells with cases and every factor value take part; their counts are the cases used.
  double used = 0.0;
  for (std::size_t c = 0; c < cellCount; ++c) {
    bool present = moments[c].count > 0.0;
    for (int v = 0; v < V && present; ++v) present = IsPresent(input.factors[v], c);
    cells.included[c] = present ? 1 : 0;
    if (present) used += moments[c].count;
  }
  if (!CodeCellLevels(input.factors, cellCount, used, cells, results)) return results;

  // Every level's count and shift (its first cell's, which holds its first case), and the
  // innermost levels' moments, their cells joined in order.
  const std::vector<int>& totals = results.levelTotals;
  const std::vector<int> offsets = LevelOffsets(totals);
  const int innermostOffset = offsets[V - 1];
  NestedLevelSums sums =
      StartCellLevelSums(results, [moments](std::size_t c) { return moments[c].shift; });
  std::vector<double>& counts = results.wideLevelCounts;
  std::vector<CellMoments> innermost(static_cast<std::size_t>(totals[V - 1]));
  for (std::size_t c = 0; c < cellCount; ++c) {
    if (cells.included[c] == 0) continue;
    // The levels of all factors share one array: with offsets 0 and 2, a cell of 4 cases coded 1
    // and 3 adds 4 at positions 1 and 5.
    for (int v = 0; v < V; ++v) counts[offsets[v] + cells.levelCodes[v][c]] += moments[c].count;
    JoinMoments(innermost[cells.levelCodes[V - 1][c]], moments[c]);
  }
  bool exactFit = true;
  for (int j = 0; j < totals[V - 1]; ++j) {
    sums.shiftedSum[innermostOffset + j] = innermost[j].shiftedSum;
    sums.withinSS[innermostOffset + j] = innermost[j].withinSS;
    // The comparison is exact, so one innermost level with any nonzero sum of squares, however
    // small, makes the flag false.
    exactFit = exactFit && innermost[j].withinSS == 0.0;
  }

  AnalyseFromCellLevels(input.factors, used, exactFit, sums, results);
  return results;
}
