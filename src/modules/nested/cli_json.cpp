#include "modules/nested/cli_json.h"

#include <nlohmann/json.hpp>

#include "cli/json_writer.h"
#include "modules/nested/cli_cells.h"
#include "modules/nested/cli_intervals.h"
#include "modules/nested/cli_reml.h"

namespace statmod_cli {

namespace {

nlohmann::json LevelJson(const nested_tool::NestedResults& results,
                         const nested_tool::NestedLevelResult& level) {
  using nlohmann::json;
  return {{"factor", results.factors[level.factor]},
          {"label", level.label},
          {"path", level.path},
          {"parent", level.parent >= 0 ? json(level.parent) : json(nullptr)},
          {"count", level.count},
          {"mean", level.mean},
          {"sd", level.count > 1 ? json(level.sd) : json(nullptr)}};
}

// A case's residual and fitted value; null for a case left out.
nlohmann::json Residual(const nested_tool::NestedResults& results, std::size_t i) {
  const bool used = i < results.caseUsed.size() && results.caseUsed[i] != 0;
  return used ? nlohmann::json(results.residuals[i]) : nlohmann::json(nullptr);
}
nlohmann::json Fitted(const nested_tool::NestedResults& results, std::size_t i) {
  const bool used = i < results.caseUsed.size() && results.caseUsed[i] != 0;
  return used ? nlohmann::json(results.fitted[i]) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json NestedResultsJson(const nested_tool::NestedResults& results, double intervalLevel,
                                 bool withReml, bool withLongArrays) {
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
  if (!withLongArrays) return document;
  json levels = json::array();
  for (const nested_tool::NestedLevelResult& level : results.levels) {
    levels.push_back(LevelJson(results, level));
  }
  document["levels"] = levels;
  if (results.fromCells) return document;
  json residuals = json::array();
  json fitted = json::array();
  for (std::size_t i = 0; i < results.residuals.size(); ++i)
    residuals.push_back(Residual(results, i));
  for (std::size_t i = 0; i < results.fitted.size(); ++i) fitted.push_back(Fitted(results, i));
  document["residuals"] = residuals;
  document["fitted"] = fitted;
  return document;
}

void WriteNestedResultsJson(const nested_tool::NestedResults& results, double intervalLevel,
                            bool withReml, JsonObjectWriter& out, std::uint8_t* record) {
  out.Members(NestedResultsJson(results, intervalLevel, withReml, results.status != 0));
  if (results.status != 0) return;
  // One entry per level and per case: written as they are made.
  out.BeginArray("levels");
  for (const nested_tool::NestedLevelResult& level : results.levels) {
    out.Element(LevelJson(results, level));
  }
  out.EndArray();
  if (results.fromCells) return;
  using nlohmann::json;
  if (record == nullptr) {
    out.BeginArray("residuals");
    for (std::size_t i = 0; i < results.residuals.size(); ++i) out.Element(Residual(results, i));
    out.EndArray();
    out.BeginArray("fitted");
    for (std::size_t i = 0; i < results.fitted.size(); ++i) out.Element(Fitted(results, i));
    out.EndArray();
    return;
  }
  // Read from the record's blocks, a case at a time, once for each array.
  out.BeginArray("residuals");
  nested_tool::ForEachCaseResult(record, results, [&out](bool used, double residual, double) {
    out.Element(used ? json(residual) : json(nullptr));
  });
  out.EndArray();
  out.BeginArray("fitted");
  nested_tool::ForEachCaseResult(record, results, [&out](bool used, double, double fitted) {
    out.Element(used ? json(fitted) : json(nullptr));
  });
  out.EndArray();
}

}  // namespace statmod_cli
