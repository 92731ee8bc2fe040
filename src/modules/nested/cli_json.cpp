#include "modules/nested/cli_json.h"

#include <nlohmann/json.hpp>

#include "modules/nested/cli_cells.h"
#include "modules/nested/cli_intervals.h"
#include "modules/nested/cli_reml.h"

namespace statmod_cli {

nlohmann::json NestedResultsJson(const nested_tool::NestedResults& results, double intervalLevel,
                                 bool withReml) {
  using nlohmann::json;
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
  document["usedCaseCount"] = static_cast<long long>(results.usedCaseCount);
  // Results from cell summaries have no case-level fields.
  if (!results.fromCells) {
    document["excludedCaseCount"] = static_cast<long long>(results.excludedCaseCount);
  } else {
    document["cellMeansDigits"] = nested_tool::CellMeansDigitsKept(results);
  }
  document["grandMean"] = results.grandMean;
  document["totalSS"] = results.totalSS;
  json sources = json::array();
  const std::vector<double> raw = nested_tool::NestedRawComponents(results);
  for (const nested_tool::NestedSourceResult& source : results.sources) {
    const std::size_t s = static_cast<std::size_t>(&source - results.sources.data());
    sources.push_back({{"name", source.name},
                       {"df", source.df},
                       {"ss", source.ss},
                       {"ms", source.hasMeanSquare ? json(source.ms) : json(nullptr)},
                       {"component", source.component},
                       {"rawComponent", source.hasMeanSquare ? json(raw[s]) : json(nullptr)},
                       {"percent", source.hasPercent ? json(source.percent) : json(nullptr)}});
  }
  document["sources"] = sources;
  document["ems"] = results.ems;
  json tests = json::array();
  for (const SourceTest& test : nested_tool::NestedSourceTests(results)) {
    // The combination exists unless the source has no degrees of freedom, nothing beneath it, or
    // no combination matches its expectation.
    const bool combined = test.gap == SourceTestGap::kNone ||
                          test.gap == SourceTestGap::kDenominatorNotPositive ||
                          test.gap == SourceTestGap::kDenominatorDfBelowOne;
    const bool valid = test.gap == SourceTestGap::kNone;
    json coefficients = json::array();
    for (std::size_t k = static_cast<std::size_t>(test.source) + 1;
         combined && k < results.sources.size(); ++k) {
      coefficients.push_back(
          {{"source", results.sources[k].name}, {"coefficient", test.coefficients[k]}});
    }
    tests.push_back({{"source", results.sources[test.source].name},
                     {"numeratorMS", test.numeratorMs},
                     {"numeratorDf", test.numeratorDf},
                     {"coefficients", coefficients},
                     {"denominatorMS", combined ? json(test.denominatorMs) : json(nullptr)},
                     {"denominatorDf", combined ? json(test.denominatorDf) : json(nullptr)},
                     {"F", valid ? json(test.f) : json(nullptr)},
                     {"p", valid ? json(test.p) : json(nullptr)},
                     {"untestable", valid ? json(nullptr) : json(SourceTestGapText(test.gap))}});
  }
  document["tests"] = tests;
  document["intervals"] = ComponentIntervalsJson(results, intervalLevel);
  if (withReml) document["reml"] = NestedRemlJson(results);
  json levels = json::array();
  for (const nested_tool::NestedLevelResult& level : results.levels) {
    levels.push_back({{"factor", results.factors[level.factor]},
                      {"label", level.label},
                      {"path", level.path},
                      {"parent", level.parent >= 0 ? json(level.parent) : json(nullptr)},
                      {"count", level.count},
                      {"mean", level.mean},
                      {"sd", level.count > 1 ? json(level.sd) : json(nullptr)}});
  }
  document["levels"] = levels;
  if (results.fromCells) return document;
  json residuals = json::array();
  for (std::size_t i = 0; i < results.residuals.size(); ++i) {
    const bool used = i < results.caseUsed.size() && results.caseUsed[i] != 0;
    residuals.push_back(used ? json(results.residuals[i]) : json(nullptr));
  }
  document["residuals"] = residuals;
  json fitted = json::array();
  for (std::size_t i = 0; i < results.fitted.size(); ++i) {
    const bool used = i < results.caseUsed.size() && results.caseUsed[i] != 0;
    fitted.push_back(used ? json(results.fitted[i]) : json(nullptr));
  }
  document["fitted"] = fitted;
  return document;
}

}  // namespace statmod_cli
