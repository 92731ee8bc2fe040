#include "modules/nested/cli_wide_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "common/missing_value.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "host/csv_import.h"
#include "host/worksheet.h"
#include "modules/nested/cli_cells.h"
#include "modules/nested/level_hierarchy.h"
#include "modules/nested/level_labels.h"
#include "modules/nested/nested_analysis.h"
#include "modules/nested/nested_cells.h"
#include "modules/nested/report_text.h"
#include "modules/nested/string_ids.h"
#include "plugin/status_codes.h"
#include "plugin/status_text.h"
#include "resources/string_ids.h"

namespace nested_tool {
namespace {

constexpr const char* kResidualName = "Residual";

std::string TrimRight(std::string text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// A numeric worksheet column's values, or nothing when the column is not there or not numeric.
std::vector<double> Numbers(const host::Worksheet& worksheet, const char* name) {
  const int column = worksheet.Find(name);
  if (column < 0 || worksheet.column(column).kind != 'N') return {};
  std::vector<double> values(static_cast<std::size_t>(worksheet.rowCount()));
  for (int row = 0; row < worksheet.rowCount(); ++row)
    values[row] = worksheet.NumberAt(column, row);
  return values;
}

// A factor column's values as the analysis reads them: numbers, or zero-padded texts of the
// column's width.
struct FactorColumn {
  FactorValues values;
  std::vector<double> numbers;
  std::vector<char> texts;
};

std::unique_ptr<FactorColumn> ReadFactor(const host::Worksheet& worksheet, int column) {
  auto factor = std::make_unique<FactorColumn>();
  const host::WorksheetColumn& source = worksheet.column(column);
  const std::size_t rows = static_cast<std::size_t>(worksheet.rowCount());
  if (source.kind == 'C') {
    const std::size_t width = static_cast<std::size_t>(source.textWidth);
    factor->texts.assign(rows * width, '\0');
    for (std::size_t row = 0; row < rows; ++row) {
      const std::string text = worksheet.TextAt(column, static_cast<int>(row));
      std::copy_n(text.begin(), std::min(text.size(), width), factor->texts.begin() + row * width);
    }
    factor->values.kind = 'C';
    factor->values.textWidth = source.textWidth;
    factor->values.texts = factor->texts.data();
  } else {
    factor->numbers.resize(rows);
    for (std::size_t row = 0; row < rows; ++row) {
      factor->numbers[row] = worksheet.NumberAt(column, static_cast<int>(row));
    }
    factor->values.numbers = factor->numbers.data();
  }
  return factor;
}

}  // namespace

bool CellsExceedRecord(const std::string& path, const host::CsvFormat& format) {
  host::Worksheet worksheet;
  if (!host::ImportCsvFile(path, worksheet, format).ok) return false;
  const std::vector<double> counts = Numbers(worksheet, kCountColumn);
  return TotalCellCount(counts.data(), counts.size()) > kMaxCellCases;
}

NestedResults AnalyseWideCells(const std::string& path, const host::CsvFormat& format,
                               const std::string& response, const std::vector<std::string>& factors,
                               const std::string& remark) {
  NestedResults results;
  results.response = response;
  results.factors = factors;
  results.remark = remark;
  results.fromCells = true;
  host::Worksheet worksheet;
  if (!host::ImportCsvFile(path, worksheet, format).ok) {
    results.status = kStatusFailureCode1;
    return results;
  }
  const std::vector<double> counts = Numbers(worksheet, kCountColumn);
  const std::vector<double> means = Numbers(worksheet, kMeanColumn);
  const std::vector<double> squares = Numbers(worksheet, kSSColumn);
  const std::size_t cellCount = static_cast<std::size_t>(worksheet.rowCount());
  std::vector<std::unique_ptr<FactorColumn>> columns;
  std::vector<int> factorColumns;
  NestedCellsInput input;
  input.cellCount = cellCount;
  input.counts = counts.data();
  input.means = means.data();
  input.sumsOfSquares = squares.data();
  for (const std::string& factor : factors) {
    const int column = worksheet.Find(factor);
    if (column < 0) {
      results.status = kStatusFailureCode1;
      return results;
    }
    factorColumns.push_back(column);
    columns.push_back(ReadFactor(worksheet, column));
    input.factors.push_back(columns.back()->values);
  }
  if (counts.size() != cellCount || means.size() != cellCount || squares.size() != cellCount) {
    results.status = kStatusFailureCode1;
    return results;
  }

  // The per-cell arrays the analysis fills as a record's per-case blocks.
  const int V = static_cast<int>(factors.size());
  std::vector<std::int32_t> included(cellCount, 0);
  std::vector<std::int32_t> order(cellCount, 0);
  std::vector<std::vector<std::uint16_t>> codes(static_cast<std::size_t>(V),
                                                std::vector<std::uint16_t>(cellCount, 0));
  NestedCaseArrays cells;
  cells.included = included.data();
  cells.sortOrder = order.data();
  for (std::vector<std::uint16_t>& block : codes) cells.levelCodes.push_back(block.data());
  const ::NestedResults analysis = ComputeNestedAnalysisFromCells(input, cells, kMaxExactCellCases);
  results.status = analysis.status;
  if (results.status != 0) return results;

  results.usedCaseCount = static_cast<double>(analysis.usedCases);
  results.grandMean = analysis.grandMean;
  results.totalSS = analysis.totalSS;
  const int S = analysis.sourceCount;
  results.factorSourceCount = std::min(V, S);
  double total = 0.0;
  for (int s = 0; s < S; ++s) total += analysis.varianceComponents[s];
  for (int s = 0; s < S; ++s) {
    NestedSourceResult source;
    const double df = analysis.wideSourceDf[s];
    const double ms = analysis.meanSquares[s];
    source.name = s < V ? factors[s] : kResidualName;
    source.df = static_cast<std::int64_t>(df);
    source.ss = df * ms;
    source.hasMeanSquare = df > 0;
    source.ms = ms;
    source.component = analysis.varianceComponents[s];
    source.hasPercent = df > 0 && total > 0.0;
    source.percent = source.hasPercent ? source.component / total * 100.0 : 0.0;
    results.sources.push_back(source);
    std::vector<double> row(static_cast<std::size_t>(S), 0.0);
    for (int j = s; j < S; ++j) row[j] = analysis.emsCoefficients[s * S + (S - 1 - j)];
    results.ems.push_back(row);
  }

  // The levels, each with its parent and its path from the factor values of its first cell.
  LevelHierarchy hierarchy;
  BuildLevelHierarchy(analysis.wideLevelCounts.data(), analysis.levelTotals, hierarchy);
  const std::size_t L = analysis.wideLevelCounts.size();
  for (std::size_t t = 0; t < L; ++t) {
    NestedLevelResult level;
    const int v = hierarchy.factorOf(static_cast<int>(t));
    level.factor = v;
    level.label = TrimRight(
        std::string(analysis.levelLabels.data() + t * kLevelLabelWidth, kLevelLabelWidth));
    if (v > 0 && t < hierarchy.parent.size() && hierarchy.parent[t] >= 0) {
      level.parent = hierarchy.parent[t] - hierarchy.offset[v - 1];
      level.path = results.levels[static_cast<std::size_t>(hierarchy.parent[t])].path;
    }
    level.path.push_back(worksheet.TextAt(factorColumns[v], analysis.levelFirstCases[t]));
    level.count = static_cast<std::int64_t>(analysis.wideLevelCounts[t]);
    level.mean = analysis.levelMeans[t];
    level.sd = analysis.levelSDs[t];
    results.levels.push_back(level);
  }
  results.caseUsed.assign(included.begin(), included.end());
  return results;
}

}  // namespace nested_tool

namespace statmod_cli {
namespace {

std::string Separated(std::string field) {
  if (!field.empty() && field.front() != ' ') field.insert(field.begin(), ' ');
  return field;
}

std::string Heading(const nested_tool::NestedResults& results) {
  std::string text = LoadResString(string_ids::kNestedModuleName) + kNewLine + kNewLine;
  text += LoadResString(string_ids::kResponsePrefix) + results.response + kNewLine;
  text += LoadResString(string_ids::kFactorsHeading) + kNewLine;
  for (const std::string& factor : results.factors) text += kFactorLinePrefix + factor + kNewLine;
  if (!results.remark.empty()) {
    text += LoadResString(string_ids::kRemarkPrefix) + results.remark + kNewLine;
  }
  return text + kNewLine;
}

std::string MeanAndSd(double mean, bool withSd, double sd) {
  std::string text = PadLeft(FormatReal(mean, 13), 13);
  if (withSd) text += PadLeft(FormatReal(sd, 12), 12);
  return text;
}

}  // namespace

std::string WideCellsReport(const nested_tool::NestedResults& results) {
  std::string text = Heading(results);
  if (results.status != 0) return text + kNewLine + StatusMessageText(results.status) + kNewLine;
  const long long m = static_cast<long long>(results.usedCaseCount);
  std::string cases = LoadResString(string_ids::kCasesUsedFormat);
  const std::size_t hole = cases.find("%d");
  if (hole != std::string::npos) cases.replace(hole, 2, std::to_string(m));
  text += cases + kNewLine;
  text += "The module's own report holds at most 2147483647 cases, so statmod prints this table.";
  text += std::string(kNewLine) + kNewLine;
  text += LoadResString(string_ids::kAnovaHeading) + results.response + kNewLine;
  text += Rule(80) + LoadResString(string_ids::kAnovaColumnHeads) + kNewLine + Rule(80);
  text += LoadResString(string_ids::kTotalSourceLabel) + FormatField(results.totalSS, 16) +
          Separated(FormatInteger(m - 1, kIntegerWidth)) + kNewLine;
  text += Rule(80);
  for (const nested_tool::NestedSourceResult& source : results.sources) {
    const bool residual = &source - results.sources.data() >= results.factorSourceCount;
    text += residual ? LoadResString(string_ids::kResidualSourceLabel)
                     : PadRight(source.name.substr(0, kSourceLabelWidth), kSourceLabelWidth) + " ";
    text += FormatField(source.ss, 16) + Separated(FormatInteger(source.df, kIntegerWidth));
    if (source.hasMeanSquare) {
      text += FormatField(source.ms, 15) + FormatField(source.component, 13);
      if (source.hasPercent) text += Separated(FormatFixed(source.percent, 9, 2));
    }
    text += kNewLine;
  }
  return text + Rule(80);
}

std::string WideCellsLevelTable(const nested_tool::NestedResults& results) {
  if (results.status != 0) return LoadResString(string_ids::kNoResults);
  std::string text = results.response + kNewLine;
  text += LoadResString(string_ids::kLevelTableHeading) + kNewLine;
  text += LoadResString(string_ids::kLevelTableColumnHeads) + kNewLine + Rule(57);
  const double m = results.usedCaseCount;
  const double totalSd = m > 1 ? std::sqrt(results.totalSS / (m - 1)) : 0.0;
  text += LoadResString(string_ids::kLevelTableTotalLabel) +
          FormatInteger(static_cast<long long>(m), kIntegerWidth) + " " +
          MeanAndSd(results.grandMean, true, totalSd) + kNewLine;
  int factor = -1;
  for (const nested_tool::NestedLevelResult& level : results.levels) {
    if (level.factor != factor) {
      factor = level.factor;
      text += kNewLine + results.factors[factor] + kNewLine;
    }
    // A byte that does not print keeps the level on one line, as the module's table does.
    std::string label = PadRight(level.label, kLevelLabelWidth);
    for (char& c : label) {
      const unsigned char byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    text += label + kLabelSeparator + FormatInteger(level.count, kIntegerWidth) + " " +
            MeanAndSd(level.mean, level.count > 1, level.sd) + kNewLine;
  }
  return text + Rule(57);
}

}  // namespace statmod_cli
