/*
 * Runs the nested analysis on cells in place of cases. CodeCellLevels hands the cells to
 * CodeLevels as if each were a case; the caller then fills wideLevelCounts and the sums, and
 * AnalyseFromCellLevels finishes from those.
 */
#include "modules/nested/cell_analysis.h"

#include "modules/nested/complete_results.h"
#include "modules/nested/level_coding.h"
#include "modules/nested/string_ids.h"

bool CodeCellLevels(const std::vector<FactorValues>& factors, std::size_t cellCount, double used,
                    NestedCaseArrays& cells, NestedResults& results) {
  results.usedCases = static_cast<std::uint64_t>(used);
  if (results.usedCases < 2) {
    results.status = string_ids::kTooFewCases;
    return false;
  }
  NestedInput coding;
  coding.caseCount = cellCount;
  coding.factors = factors;
  return CodeLevels(coding, cells, results);
}

bool AnalyseFromCellLevels(const std::vector<FactorValues>& factors, double used, bool exactFit,
                           NestedLevelSums& sums, NestedResults& results) {
  // The narrowed counts are appended, so levelCounts must be empty on entry; with more cases than
  // kMaxCountedCases it is left as it came.
  if (used <= kMaxCountedCases) {
    for (double count : results.wideLevelCounts) {
      results.levelCounts.push_back(static_cast<std::int32_t>(count));
    }
  }
  if (!AnalyseFromInnermostLevels(results, sums)) return false;
  results.grandMean = sums.grandMean;
  results.totalSS = sums.totalSS;
  results.residualsDegenerate = exactFit;
  CompleteNestedResults(results);
  if (results.status != 0) return false;
  NameLevels(factors, results);
  return true;
}
