/*
 * Runs the case analysis as stages sharing one results object; a stage returning false ends the
 * run, and the caller gets the results as they stand.
 */
#include "modules/nested/nested_analysis.h"

#include "modules/nested/analyse_nested.h"
#include "modules/nested/complete_results.h"
#include "modules/nested/level_coding.h"

NestedResults ComputeNestedAnalysis(const NestedInput& input, NestedCaseArrays& cases) {
  NestedResults results;
  results.caseCount = input.caseCount;
  if (!ScreenAndCodeLevels(input, cases, results)) return results;
  if (!AnalyseNestedLevels(input, cases, results)) return results;
  CompleteNestedResults(results);
  // Levels are named only when the status is still 0 after completion.
  if (results.status == 0) NameLevels(input.factors, results);
  return results;
}
