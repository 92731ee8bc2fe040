#include "modules/nested/complete_results.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "common/missing_value.h"
#include "modules/nested/level_hierarchy.h"
#include "modules/nested/report_text.h"
#include "modules/nested/string_ids.h"
#include "modules/nested/variance_components.h"

namespace {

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

// The shortest decimal text that reads back as the same double.
std::string ShortestText(double value) {
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void CompleteNestedResults(NestedResults& results) {
  if (!SumsAreFinite(results)) {
    results.status = string_ids::kSumsOverflow;
    return;
  }
  FindDominantSource(results);
  const int S = results.sourceCount;
  results.rawComponents.assign(static_cast<std::size_t>(S), 0.0);
  EstimateRawVarianceComponents(results.emsCoefficients.data(), results.meanSquares.data(),
                                results.wideSourceDf.data(), S, results.rawComponents.data());
  // The analysis built the same hierarchy from the same counts: it nests.
  LevelHierarchy hierarchy;
  BuildLevelHierarchy(results.wideLevelCounts.data(), results.levelTotals, hierarchy);
  results.levelParents = hierarchy.parent;
}

void NameLevels(const std::vector<FactorValues>& factors, NestedResults& results) {
  results.levelNames.clear();
  results.levelNames.reserve(results.levelFirstCases.size());
  std::size_t t = 0;
  for (std::size_t v = 0; v < factors.size() && v < results.levelTotals.size(); ++v) {
    const FactorValues& factor = factors[v];
    for (int j = 0; j < results.levelTotals[v] && t < results.levelFirstCases.size(); ++j, ++t) {
      const std::size_t c = static_cast<std::size_t>(results.levelFirstCases[t]);
      if (factor.kind == 'C') {
        const std::size_t width = static_cast<std::size_t>(factor.textWidth);
        const char* text = factor.texts + c * width;
        results.levelNames.emplace_back(text, strnlen(text, width));
      } else {
        results.levelNames.push_back(ShortestText(factor.numbers[c]));
      }
    }
  }
}
