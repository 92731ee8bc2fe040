#include "modules/nested/nested_analysis.h"

#include <cmath>

#include "common/missing_value.h"
#include "modules/nested/analyse_nested.h"
#include "modules/nested/level_coding.h"
#include "modules/nested/string_ids.h"

namespace {

constexpr double kPercentScale = 100.0;

// The source with the largest share of the components' sum (the first of equal shares), among
// the sources with degrees of freedom; no share at all when no component is above 0.
void FindDominantSource(NestedResults& results) {
  double componentTotal = 0.0;
  for (double component : results.varianceComponents) componentTotal += component;
  results.dominantSource = 0;
  results.dominantPercent = kMissingValue;
  if (componentTotal <= 0.0) return;
  bool found = false;
  for (int s = 0; s < results.sourceCount; ++s) {
    if (results.wideSourceDf[s] <= 0) continue;
    const double share = results.varianceComponents[s] / componentTotal * kPercentScale;
    if (!found || results.dominantPercent < share) {
      results.dominantPercent = share;
      results.dominantSource = s;
      found = true;
    }
  }
}

bool AllFinite(const std::vector<double>& values) {
  for (double value : values) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// Responses so large, or so far apart, that a sum or a square leaves the range of doubles give
// infinities and NaNs, which must never pass for results.
bool SumsAreFinite(const NestedResults& results) {
  return std::isfinite(results.grandMean) && std::isfinite(results.totalSS) &&
         AllFinite(results.levelMeans) && AllFinite(results.levelSDs) &&
         AllFinite(results.meanSquares) && AllFinite(results.emsCoefficients) &&
         AllFinite(results.varianceComponents);
}

}  // namespace

NestedResults ComputeNestedAnalysis(const NestedInput& input, NestedCaseArrays& cases) {
  NestedResults results;
  if (!ScreenAndCodeLevels(input, cases, results)) return results;
  if (!AnalyseNestedLevels(input, cases, results)) return results;
  CompleteNestedResults(results);
  return results;
}

void CompleteNestedResults(NestedResults& results) {
  if (!SumsAreFinite(results)) {
    results.status = string_ids::kSumsOverflow;
    return;
  }
  FindDominantSource(results);
}
