#include "modules/nested/cli_json.h"

#include <nlohmann/json.hpp>

#include "cli/json_writer.h"

#include "modules/nested/nested_text_outputs.h"

namespace statmod_cli {
namespace {

using nlohmann::json;

json SourcesJson(const NestedResults& results) {
  json sources = json::array();
  double total = 0.0;
  for (double component : results.varianceComponents) total += component;
  for (int s = 0; s < results.sourceCount; ++s) {
    const std::size_t k = static_cast<std::size_t>(s);
    const bool hasMeanSquare = results.wideSourceDf[k] > 0;
    const bool hasPercent = hasMeanSquare && total > 0.0;
    sources.push_back(
        {{"name", SourceName(results, s)},
         {"df", static_cast<long long>(results.wideSourceDf[k])},
         {"ss", SourceSS(results, s)},
         {"ms", hasMeanSquare ? json(results.meanSquares[k]) : json(nullptr)},
         {"component", results.varianceComponents[k]},
         {"rawComponent", hasMeanSquare ? json(results.rawComponents[k]) : json(nullptr)},
         {"percent",
          hasPercent ? json(results.varianceComponents[k] / total * 100.0) : json(nullptr)}});
  }
  return sources;
}

// ems[i][j]: the coefficient of source j's component in source i's expected mean square.
json EmsJson(const NestedResults& results) {
  json rows = json::array();
  for (int i = 0; i < results.sourceCount; ++i) {
    json row = json::array();
    for (int j = 0; j < results.sourceCount; ++j) row.push_back(EmsCoefficient(results, i, j));
    rows.push_back(row);
  }
  return rows;
}

json TestsJson(NestedResults& results) {
  json tests = json::array();
  for (const SourceTest& test : TestsOf(results)) {
    // The combination exists unless the source has no degrees of freedom, nothing beneath it, or
    // no combination matches its expectation.
    const bool combined = test.gap == SourceTestGap::kNone ||
                          test.gap == SourceTestGap::kDenominatorNotPositive ||
                          test.gap == SourceTestGap::kDenominatorDfBelowOne;
    const bool valid = test.gap == SourceTestGap::kNone;
    json coefficients = json::array();
    for (int k = test.source + 1; combined && k < results.sourceCount; ++k) {
      coefficients.push_back({{"source", SourceName(results, k)},
                              {"coefficient", test.coefficients[static_cast<std::size_t>(k)]}});
    }
    tests.push_back({{"source", SourceName(results, test.source)},
                     {"numeratorMS", test.numeratorMs},
                     {"numeratorDf", test.numeratorDf},
                     {"coefficients", coefficients},
                     {"denominatorMS", combined ? json(test.denominatorMs) : json(nullptr)},
                     {"denominatorDf", combined ? json(test.denominatorDf) : json(nullptr)},
                     {"F", valid ? json(test.f) : json(nullptr)},
                     {"p", valid ? json(test.p) : json(nullptr)},
                     {"untestable", valid ? json(nullptr) : json(SourceTestGapText(test.gap))}});
  }
  return tests;
}

bool HasEstimate(IntervalGap gap) {
  return gap == IntervalGap::kNone || gap == IntervalGap::kEstimateNotPositive ||
         gap == IntervalGap::kTooFewDegreesOfFreedom || gap == IntervalGap::kLevelOutOfRange;
}

json IntervalsJson(NestedResults& results) {
  json list = json::array();
  for (const ComponentInterval& interval : IntervalsOf(results)) {
    const bool valid = interval.gap == IntervalGap::kNone;
    const bool hasDf = valid && interval.method != IntervalMethod::kModifiedLargeSample;
    list.push_back(
        {{"source", SourceName(results, interval.source)},
         {"estimate", HasEstimate(interval.gap) ? json(interval.estimate) : json(nullptr)},
         {"level", interval.level},
         {"method", valid ? json(IntervalMethodText(interval.method)) : json(nullptr)},
         {"lower", valid ? json(interval.lower) : json(nullptr)},
         {"upper", valid ? json(interval.upper) : json(nullptr)},
         {"df", hasDf ? json(interval.df) : json(nullptr)},
         {"lowerTruncated", valid && interval.lowerTruncated},
         {"upperTruncated", valid && interval.upperTruncated},
         {"noInterval", valid ? json(nullptr) : json(IntervalGapText(interval.gap))}});
  }
  return list;
}

constexpr const char* kBoundaryNote = "at 0, on the boundary: no standard error";

json RemlJson(NestedResults& results) {
  const NestedRemlResult& reml = NestedRemlOf(results);
  json components = json::array();
  for (std::size_t s = 0; s < reml.components.size(); ++s) {
    const bool hasSe = reml.hasStandardError[s] != 0;
    components.push_back({{"name", SourceName(results, static_cast<int>(s))},
                          {"estimate", reml.components[s]},
                          {"se", hasSe ? json(reml.standardErrors[s]) : json(nullptr)},
                          {"note", hasSe ? json(nullptr) : json(kBoundaryNote)}});
  }
  const bool computed = reml.gap == NestedRemlGap::kNone;
  json document;
  document["components"] = components;
  document["iterations"] = computed ? json(reml.iterations) : json(nullptr);
  document["converged"] = computed && reml.converged;
  document["logLik"] = computed ? json(reml.logLik) : json(nullptr);
  document["tolerance"] = reml.tolerance;
  document["message"] = computed ? json(nullptr) : json(RemlGapMessage(results, reml));
  // The innermost factor stands for the residual when each of its levels holds one case.
  document["innermostIsResidual"] = InnermostIsResidual(results);
  return document;
}

// The entry of level t among all levels.
json LevelJson(const NestedResults& results, int t) {
  const std::size_t k = static_cast<std::size_t>(t);
  const int v = FactorOfLevel(results, t);
  const int parent = results.levelParents[k];
  const double count = results.wideLevelCounts[k];
  return {{"factor", results.factors[static_cast<std::size_t>(v)]},
          {"label", LevelLabel(results, t)},
          {"path", LevelPath(results, t)},
          {"parent", parent >= 0 ? json(parent - FirstLevelOf(results, v - 1)) : json(nullptr)},
          {"count", static_cast<long long>(count)},
          {"mean", results.levelMeans[k]},
          {"sd", count > 1 ? json(results.levelSDs[k]) : json(nullptr)}};
}

json LevelsJson(const NestedResults& results) {
  json levels = json::array();
  const int L = static_cast<int>(results.wideLevelCounts.size());
  for (int t = 0; t < L; ++t) levels.push_back(LevelJson(results, t));
  return levels;
}

// Every field but the entries of the levels and the cases.
json SummaryJson(NestedResults& results, bool withReml) {
  json document;
  document["response"] = results.response;
  document["factors"] = results.factors;
  document["remark"] = results.remark;
  if (results.status != 0) {
    for (const char* key : {"usedCaseCount", "excludedCaseCount", "grandMean", "totalSS"}) {
      document[key] = nullptr;
    }
    for (const char* key :
         {"sources", "ems", "tests", "intervals", "levels", "residuals", "fitted"}) {
      document[key] = json::array();
    }
    if (withReml) document["reml"] = nullptr;
    return document;
  }
  document["usedCaseCount"] = static_cast<long long>(results.usedCases);
  // Results from cell summaries have no case-level fields.
  if (!results.fromCells) {
    document["excludedCaseCount"] =
        static_cast<long long>(results.caseCount) - static_cast<long long>(results.usedCases);
  } else {
    document["cellMeansDigits"] = results.cellMeansDigits;
  }
  document["grandMean"] = results.grandMean;
  document["totalSS"] = results.totalSS;
  document["sources"] = SourcesJson(results);
  document["ems"] = EmsJson(results);
  document["tests"] = TestsJson(results);
  document["intervals"] = IntervalsJson(results);
  if (withReml) document["reml"] = RemlJson(results);
  return document;
}

}  // namespace

json NestedResultsJson(NestedResults& results, const NestedCaseResults& cases, bool withReml) {
  json document = SummaryJson(results, withReml);
  if (results.status != 0) return document;
  document["levels"] = LevelsJson(results);
  if (results.fromCells) return document;
  json residuals = json::array();
  json fitted = json::array();
  for (std::size_t i = 0; i < cases.used.size(); ++i) {
    const bool used = cases.used[i] != 0 && i < cases.residuals.size();
    residuals.push_back(used ? json(cases.residuals[i]) : json(nullptr));
    fitted.push_back(
        used ? json(results.levelMeans[static_cast<std::size_t>(cases.innermostLevel[i])])
             : json(nullptr));
  }
  document["residuals"] = residuals;
  document["fitted"] = fitted;
  return document;
}

void WriteNestedResultsJson(NestedResults& results, int slot, bool withReml,
                            JsonObjectWriter& out) {
  out.Members(SummaryJson(results, withReml));
  if (results.status != 0) return;
  // One entry per level and per case, each written as it is made; the cases' values are read
  // from the record's blocks in place, once for each array.
  out.BeginArray("levels");
  const int L = static_cast<int>(results.wideLevelCounts.size());
  for (int t = 0; t < L; ++t) out.Element(LevelJson(results, t));
  out.EndArray();
  if (results.fromCells) return;
  out.BeginArray("residuals");
  ForEachCaseResult(slot, [&out](bool used, int, const double* residual) {
    out.Element(used && residual != nullptr ? json(*residual) : json(nullptr));
  });
  out.EndArray();
  out.BeginArray("fitted");
  ForEachCaseResult(slot, [&out, &results](bool used, int level, const double* residual) {
    out.Element(used && residual != nullptr
                    ? json(results.levelMeans[static_cast<std::size_t>(level)])
                    : json(nullptr));
  });
  out.EndArray();
}

}  // namespace statmod_cli
