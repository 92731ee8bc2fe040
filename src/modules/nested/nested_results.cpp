/*
 * Answers questions about a finished nested analysis: how its sources and levels are numbered and
 * named, and what its tests, intervals and REML estimates are. The lookups turn a source or level
 * position into an index into the flat arrays of the results and change nothing. The last
 * functions take the results by non-const reference because they fill its optional members on
 * first use and return references into them.
 */
#include "modules/nested/nested_results.h"

#include <algorithm>

#include "common/resource_strings.h"
#include "modules/nested/component_intervals.h"
#include "modules/nested/level_labels.h"
#include "modules/nested/nested_reml.h"
#include "modules/nested/source_tests.h"
#include "modules/nested/string_ids.h"

namespace {

std::string TrimRight(std::string text) {
  const std::size_t end = text.find_last_not_of(' ');
  // Text of blanks alone has no last non-blank, so it is erased from 0 and becomes empty.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

int FactorSourceCount(const NestedResults& results) {
  // With 2 factors and 3 sources this gives 2, leaving source 2 as the residual; with 2 sources it
  // is also 2, and there is no residual.
  return std::min(static_cast<int>(results.levelTotals.size()), results.sourceCount);
}

std::string SourceName(const NestedResults& results, int s) {
  if (s < FactorSourceCount(results) && static_cast<std::size_t>(s) < results.factors.size()) {
    return results.factors[static_cast<std::size_t>(s)];
  }
  return TrimRight(LoadResString(string_ids::kResidualSourceLabel));
}

double SourceSS(const NestedResults& results, int s) {
  return results.wideSourceDf[static_cast<std::size_t>(s)] *
         results.meanSquares[static_cast<std::size_t>(s)];
}

double EmsCoefficient(const NestedResults& results, int i, int j) {
  const int S = results.sourceCount;
  if (j < i) return 0.0;
  // Columns run from the last source back to the first: with S = 3, i = 1 and j = 2 the index is 3
  // + 0 = 3, and j = 1 gives 4.
  return results.emsCoefficients[static_cast<std::size_t>(i * S + (S - 1 - j))];
}

int FirstLevelOf(const NestedResults& results, int v) {
  int first = 0;
  for (int u = 0; u < v && u < static_cast<int>(results.levelTotals.size()); ++u) {
    first += results.levelTotals[static_cast<std::size_t>(u)];
  }
  return first;
}

std::vector<int> LevelOffsets(const std::vector<int>& levelTotals) {
  // Totals {2, 5} give {0, 2, 7}.
  std::vector<int> offsets(1, 0);
  for (int total : levelTotals) offsets.push_back(offsets.back() + total);
  return offsets;
}

int FactorOfLevel(const NestedResults& results, int position) {
  int first = 0;
  const int V = static_cast<int>(results.levelTotals.size());
  for (int v = 0; v < V; ++v) {
    first += results.levelTotals[static_cast<std::size_t>(v)];
    // With totals {2, 5}, position 1 is below 2 and gives factor 0; position 2 gives factor 1. A
    // position past the end falls through to the last factor.
    if (position < first) return v;
  }
  return V - 1;
}

std::string LevelLabel(const NestedResults& results, int position) {
  const std::size_t at = static_cast<std::size_t>(position) * kLevelLabelWidth;
  if (at + kLevelLabelWidth > results.levelLabels.size()) return std::string();
  return TrimRight(std::string(results.levelLabels.data() + at, kLevelLabelWidth));
}

std::vector<std::string> LevelPath(const NestedResults& results, int position) {
  std::vector<std::string> path;
  // Climbs from the level to its ancestors until the parent is -1, so the names come innermost
  // first and are reversed below.
  for (int t = position; t >= 0 && static_cast<std::size_t>(t) < results.levelNames.size();
       t = results.levelParents[static_cast<std::size_t>(t)]) {
    path.push_back(results.levelNames[static_cast<std::size_t>(t)]);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

bool InnermostIsResidual(const NestedResults& results) {
  const int V = static_cast<int>(results.levelTotals.size());
  // The size and status checks come first, so the last factor's degrees of freedom are read only
  // when that source exists.
  return results.status == 0 && V >= 2 && results.sourceCount == V &&
         results.wideSourceDf[static_cast<std::size_t>(V - 1)] > 0;
}

const std::vector<SourceTest>& TestsOf(NestedResults& results) {
  if (!results.tests) {
    // Set before the status check, so invalid results keep an empty list.
    results.tests.emplace();
    if (results.status == 0) {
      *results.tests = ComputeSourceTests(results.meanSquares.data(), results.wideSourceDf.data(),
                                          results.emsCoefficients.data(), results.sourceCount,
                                          FactorSourceCount(results));
    }
  }
  return *results.tests;
}

const std::vector<ComponentInterval>& IntervalsOf(NestedResults& results) {
  if (!results.intervals) {
    results.intervals.emplace();
    if (results.status == 0) {
      *results.intervals = ComputeComponentIntervals(
          results.meanSquares.data(), results.wideSourceDf.data(), results.emsCoefficients.data(),
          results.sourceCount, results.intervalLevel);
    }
  }
  return *results.intervals;
}

const NestedRemlResult& NestedRemlOf(NestedResults& results) {
  if (!results.reml) results.reml = EstimateNestedReml(results);
  return *results.reml;
}

void SetIntervalLevel(NestedResults& results, double level) {
  results.intervalLevel = level;
  // Only the intervals depend on the level, so the tests and REML estimates stay. References
  // obtained earlier from IntervalsOf are no longer valid after this.
  results.intervals.reset();
}
