#include "modules/nested/cli_results.h"

#include <cmath>
#include <cstdio>

#include "common/blocks.h"
#include "common/missing_value.h"
#include "host/worksheet.h"
#include "modules/nested/factor_ranking.h"
#include "modules/nested/level_labels.h"
#include "modules/nested/record.h"
#include "plugin/string_object.h"

namespace nested_tool {
namespace {

constexpr std::size_t kLabelWidth = kLevelLabelWidth;
constexpr const char* kResidualName = "Residual";

std::string TrimRight(std::string text) {
  std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// Each level's parent and path, and each case's fitted value, from the cases' level codes: a
// level's first case (in worksheet order) carries its parent's code and its full label.
void ReadLevelPlaces(NestedRecordView record, const host::Worksheet* worksheet,
                     NestedResults& results, bool fitted) {
  const int V = record.factorsUsed();
  const std::size_t n = results.caseUsed.size();
  results.excludedCaseCount =
      results.fromCells ? 0.0 : static_cast<double>(n) - results.usedCaseCount;
  std::vector<std::size_t> offset(static_cast<std::size_t>(V) + 1, 0);
  for (int v = 0; v < V; ++v) offset[v + 1] = offset[v] + std::lround(record.levelTotals(v));
  if (offset[V] != results.levels.size()) return;
  std::vector<LockedBlock<std::uint16_t>> codes;
  for (int v = 0; v < V; ++v) {
    codes.emplace_back(record.levelCodes(v));
    if (!codes.back() || codes.back().count() < n) return;
  }
  for (int v = 0; v < V; ++v) {
    const int column = worksheet != nullptr ? worksheet->Find(results.factors[v]) : -1;
    std::vector<bool> seen(offset[v + 1] - offset[v], false);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint16_t code = codes[v][i];
      if (code == kExcludedRank || code >= seen.size() || seen[code]) continue;
      seen[code] = true;
      NestedLevelResult& level = results.levels[offset[v] + code];
      if (v > 0) {
        level.parent = codes[v - 1][i];
        level.path = results.levels[offset[v - 1] + level.parent].path;
      }
      level.path.push_back(column >= 0 ? worksheet->TextAt(column, static_cast<int>(i))
                                       : level.label);
    }
  }
  if (!fitted) return;
  results.fitted.assign(n, kMissingValue);
  LockedBlock<double> means(record.levelMeans());
  for (std::size_t i = 0; i < n && V > 0; ++i) {
    const std::uint16_t code = codes[V - 1][i];
    if (code != kExcludedRank && i < results.caseUsed.size() && results.caseUsed[i] != 0) {
      results.fitted[i] = means[offset[V - 1] + code];
    }
  }
}

}  // namespace

namespace {

NestedResults ReadResults(std::uint8_t* bytes, const host::Worksheet* worksheet, bool perCase,
                          bool caseValues) {
  NestedRecordView record(bytes);
  NestedResults results;
  results.status = record.statusCode();
  results.response = ReadStringObject(record.responseColumn().name());
  results.remark = ReadStringObject(record.remarkText());
  int factorCount = record.factorCount();
  if (factorCount > nested_layout::kMaxNestedFactors)
    factorCount = nested_layout::kMaxNestedFactors;
  for (int v = 0; v < factorCount; ++v) {
    results.factors.push_back(ReadStringObject(record.factorColumn(v).name()));
  }
  if (results.status != 0) return results;

  results.usedCaseCount = record.usedCaseCount();
  results.grandMean = record.grandMean();
  results.totalSS = record.totalSS();
  const int V = record.factorsUsed();
  const int S = record.sourceCount();
  results.factorSourceCount = V < S ? V : S;
  {
    LockedBlock<double> ms(record.meanSquares());
    LockedBlock<std::int32_t> df(record.sourceDf());
    LockedBlock<double> components(record.varianceComponents());
    LockedBlock<double> ems(record.emsCoefficients());
    double total = 0.0;
    for (int s = 0; s < S; ++s) total += components[s];
    for (int s = 0; s < S; ++s) {
      NestedSourceResult source;
      source.name = s < V ? results.factors[s] : kResidualName;
      source.df = df[s];
      source.ss = df[s] * ms[s];
      source.hasMeanSquare = df[s] > 0;
      source.ms = ms[s];
      source.component = components[s];
      source.hasPercent = df[s] > 0 && total > 0.0;
      source.percent = source.hasPercent ? components[s] / total * 100.0 : 0.0;
      results.sources.push_back(source);
      std::vector<double> row(static_cast<std::size_t>(S), 0.0);
      for (int j = s; j < S; ++j) row[j] = ems[s * S + (S - 1 - j)];
      results.ems.push_back(row);
    }
  }
  {
    LockedBlock<char> labels(record.levelLabels());
    LockedBlock<std::int32_t> counts(record.levelCounts());
    LockedBlock<double> means(record.levelMeans());
    LockedBlock<double> sds(record.levelSDs());
    std::size_t t = 0;
    for (int v = 0; v < V; ++v) {
      const long levels = std::lround(record.levelTotals(v));
      for (long j = 0; j < levels; ++j, ++t) {
        NestedLevelResult level;
        level.factor = v;
        level.label = TrimRight(std::string(labels.get() + t * kLabelWidth, kLabelWidth));
        level.count = counts[t];
        level.mean = means[t];
        level.sd = sds[t];
        results.levels.push_back(level);
      }
    }
  }
  {
    LockedBlock<double> residuals(record.residuals());
    LockedBlock<std::int32_t> included(record.includedCases());
    // Results computed from cell summaries have no residuals; the record's cases are the cells.
    results.fromCells = !residuals && included;
    if (!perCase && !results.fromCells) {
      results.excludedCaseCount = static_cast<double>(residuals.count()) - results.usedCaseCount;
      return results;
    }
    if (residuals && caseValues) {
      results.residuals.assign(residuals.get(), residuals.get() + residuals.count());
    }
    results.caseUsed.assign(results.fromCells ? included.count() : residuals.count(), 0);
    const std::size_t screened = included ? included.count() : 0;
    for (std::size_t i = 0; i < results.caseUsed.size() && i < screened; ++i) {
      results.caseUsed[i] = included[i] != 0 ? 1 : 0;
    }
  }
  ReadLevelPlaces(record, worksheet, results, caseValues);
  return results;
}

}  // namespace

NestedResults ReadNestedResults(std::uint8_t* bytes, const host::Worksheet* worksheet,
                                bool perCase) {
  return ReadResults(bytes, worksheet, perCase, true);
}

NestedResults ReadNestedResultsWithoutCaseValues(std::uint8_t* bytes,
                                                 const host::Worksheet* worksheet) {
  return ReadResults(bytes, worksheet, true, false);
}

void ForEachCaseResult(std::uint8_t* bytes, const NestedResults& results,
                       const std::function<void(bool, double, double)>& each) {
  if (results.status != 0 || results.fromCells) return;
  NestedRecordView record(bytes);
  const int V = record.factorsUsed();
  LockedBlock<double> residuals(record.residuals());
  LockedBlock<double> means(record.levelMeans());
  if (!residuals || V < 1) return;
  std::size_t first = 0;  // the innermost factor's first level among all levels
  for (int v = 0; v + 1 < V; ++v)
    first += static_cast<std::size_t>(std::lround(record.levelTotals(v)));
  LockedBlock<std::uint16_t> codes(record.levelCodes(V - 1));
  const std::size_t n = residuals.count();
  for (std::size_t i = 0; i < n; ++i) {
    const bool used = i < results.caseUsed.size() && results.caseUsed[i] != 0;
    const std::uint16_t code = codes && i < codes.count() ? codes[i] : kExcludedRank;
    const bool placed = used && code != kExcludedRank && first + code < means.count();
    each(used, residuals[i], placed ? means[first + code] : kMissingValue);
  }
}

NestedSourceArrays SourceArrays(const NestedResults& results) {
  NestedSourceArrays arrays;
  const int S = static_cast<int>(results.sources.size());
  arrays.count = S;
  arrays.meanSquares.resize(static_cast<std::size_t>(S));
  arrays.df.resize(static_cast<std::size_t>(S));
  arrays.ems.assign(static_cast<std::size_t>(S) * S, 0.0);
  for (int s = 0; s < S; ++s) {
    arrays.meanSquares[s] = results.sources[s].ms;
    arrays.df[s] = static_cast<double>(results.sources[s].df);
    for (int j = 0; j < S; ++j) arrays.ems[s * S + (S - 1 - j)] = results.ems[s][j];
  }
  return arrays;
}

std::string ShortNumber(double value, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  return buffer;
}

std::vector<SourceTest> NestedSourceTests(const NestedResults& results) {
  if (results.status != 0) return {};
  const NestedSourceArrays a = SourceArrays(results);
  return ComputeSourceTests(a.meanSquares.data(), a.df.data(), a.ems.data(), a.count,
                            results.factorSourceCount);
}

}  // namespace nested_tool
