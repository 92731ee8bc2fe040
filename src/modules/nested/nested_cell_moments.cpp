#include "modules/nested/nested_cell_moments.h"

#include "modules/nested/analyse_nested.h"
#include "modules/nested/complete_results.h"
#include "modules/nested/level_coding.h"
#include "modules/nested/string_ids.h"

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
  results.usedCases = static_cast<std::uint64_t>(used);
  if (used < 2.0) {
    results.status = string_ids::kTooFewCases;
    return results;
  }
  NestedInput coding;
  coding.caseCount = cellCount;
  coding.factors = input.factors;
  if (!CodeLevels(coding, cells, results)) return results;

  // Every level's count and shift (its first cell's, which holds its first case), and the
  // innermost levels' moments, their cells joined in order.
  const std::vector<int>& totals = results.levelTotals;
  std::vector<int> offsets(static_cast<std::size_t>(V));
  int L = 0;
  for (int v = 0; v < V; ++v) {
    offsets[v] = L;
    L += totals[v];
  }
  const int innermostOffset = offsets[V - 1];
  NestedLevelSums sums;
  sums.shift.assign(static_cast<std::size_t>(L), 0.0);
  for (int t = 0; t < L; ++t) sums.shift[t] = moments[results.levelFirstCases[t]].shift;
  std::vector<double>& counts = results.wideLevelCounts;
  counts.assign(static_cast<std::size_t>(L), 0.0);
  std::vector<CellMoments> innermost(static_cast<std::size_t>(totals[V - 1]));
  for (std::size_t c = 0; c < cellCount; ++c) {
    if (cells.included[c] == 0) continue;
    for (int v = 0; v < V; ++v) counts[offsets[v] + cells.levelCodes[v][c]] += moments[c].count;
    JoinMoments(innermost[cells.levelCodes[V - 1][c]], moments[c]);
  }
  sums.shiftedSum.assign(static_cast<std::size_t>(L), 0.0);
  sums.withinSS.assign(static_cast<std::size_t>(L), 0.0);
  bool exactFit = true;
  for (int j = 0; j < totals[V - 1]; ++j) {
    sums.shiftedSum[innermostOffset + j] = innermost[j].shiftedSum;
    sums.withinSS[innermostOffset + j] = innermost[j].withinSS;
    exactFit = exactFit && innermost[j].withinSS == 0.0;
  }

  // The 32-bit counts exist when the cases can be counted in 32 bits.
  if (used <= kMaxCountedCases) {
    for (double count : counts) results.levelCounts.push_back(static_cast<std::int32_t>(count));
  }
  if (!AnalyseFromInnermostLevels(results, sums)) return results;
  results.grandMean = sums.grandMean;
  results.totalSS = sums.totalSS;
  // Every case's residual is 0 exactly when no cell has a spread about its level's mean.
  results.residualsDegenerate = exactFit;
  CompleteNestedResults(results);
  if (results.status == 0) NameLevels(input.factors, results);
  return results;
}
