#include "modules/nested/cli_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "common/blocks.h"
#include "common/missing_value.h"
#include "common/names.h"
#include "host/column_names.h"
#include "host/csv_import.h"
#include "host/worksheet.h"
#include "modules/nested/nested_cells.h"

namespace nested_tool {
namespace {

const char* const kSummaryColumns[] = {kCountColumn, kMeanColumn, kSSColumn};

std::string NameList(const host::Worksheet& worksheet) {
  std::string list;
  for (int c = 0; c < worksheet.columnCount(); ++c) {
    list += (c > 0 ? ", " : "") + worksheet.column(c).name;
  }
  return list;
}

// A CSV field: quoted when it holds a separator, a quote or a line break (RFC 4180).
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Digits17(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The line of the file (counted from 1) on which row `row` (counted from 0 below the header)
// begins, as the import counts rows: the header is the first line that is not blank, a blank
// line is no row, and a quoted field may hold line breaks. 0 when the file cannot be read.
int LineOfRow(const std::string& path, int row) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return 0;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  int line = 1;
  int recordsSeen = 0;  // the header and the rows before the wanted one
  bool quoted = false;
  bool blank = true;
  int recordLine = 1;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\n';
    if (quoted) {
      if (c == '"') quoted = false;
      if (c == '\n') ++line;
      continue;
    }
    if (c == '"') {
      quoted = true;
      blank = false;
    } else if (c == '\n') {
      if (!blank) {
        if (recordsSeen == row + 1) return recordLine;
        ++recordsSeen;
      }
      ++line;
      recordLine = line;
      blank = true;
    } else if (c != ' ' && c != '\t' && c != '\r' && !(line == 1 && i < 3 && (c & 0x80) != 0)) {
      blank = false;
    }
  }
  return 0;
}

// A worksheet column's values as the analysis reads them, locked while the view lives.
struct LockedColumn {
  explicit LockedColumn(const host::WorksheetColumn& column)
      : block(column.data), kind(column.kind), textWidth(column.textWidth) {}
  FactorValues Factor() const {
    FactorValues factor;
    factor.kind = kind == 'C' ? 'C' : 'N';
    factor.textWidth = textWidth;
    if (factor.kind == 'C') {
      factor.texts = block.get();
    } else {
      factor.numbers = reinterpret_cast<const double*>(block.get());
    }
    return factor;
  }
  const double* Numbers() const { return reinterpret_cast<const double*>(block.get()); }

  LockedBlock<char> block;
  char kind;
  int textWidth;
};

// The summary columns of a cells worksheet, locked; the indices are -1 when one is missing.
struct SummaryColumns {
  explicit SummaryColumns(const host::Worksheet& worksheet) {
    for (int k = 0; k < 3; ++k) {
      index[k] = worksheet.Find(kSummaryColumns[k]);
      if (index[k] >= 0) locked[k] = std::make_unique<LockedColumn>(worksheet.column(index[k]));
    }
  }
  NestedCellSummaries Summaries(const host::Worksheet& worksheet) const {
    NestedCellSummaries summaries;
    summaries.cellCount = static_cast<std::size_t>(worksheet.rowCount());
    summaries.counts = locked[0] ? locked[0]->Numbers() : nullptr;
    summaries.means = locked[1] ? locked[1]->Numbers() : nullptr;
    summaries.sumsOfSquares = locked[2] ? locked[2]->Numbers() : nullptr;
    return summaries;
  }

  int index[3] = {-1, -1, -1};
  std::unique_ptr<LockedColumn> locked[3];
};

// The cell's value in the column that a fault concerns, for the message.
std::string FaultDetail(const host::Worksheet& worksheet, const CellCheck& check,
                        const std::vector<std::string>& factors, const SummaryColumns& columns) {
  const int row = static_cast<int>(check.cell);
  auto show = [&](int k) {
    const std::string value = worksheet.TextAt(columns.index[k], row);
    return std::string(" (") + kSummaryColumns[k] + " " + (value.empty() ? "is empty" : value) +
           ")";
  };
  switch (check.fault) {
    case CellFault::kMissingFactor:
      return " (" + factors[check.factor] + " is empty)";
    case CellFault::kMissingCount:
    case CellFault::kNegativeCount:
    case CellFault::kFractionalCount:
    case CellFault::kTooManyCases:
    case CellFault::kCountsNotExact:
      return show(0);
    case CellFault::kMissingMean:
      return show(1);
    case CellFault::kValuesWithoutCases:
      return worksheet.TextAt(columns.index[1], row).empty() ? show(2) : show(1);
    case CellFault::kMissingSS:
    case CellFault::kNegativeSS:
    case CellFault::kSSOfOneCase:
      return show(2);
    case CellFault::kNone:
      break;
  }
  return std::string();
}

// Why a factor's column of the cells file cannot be used under its name, empty when it can.
std::string FactorNameFault(const host::Worksheet& worksheet, const std::string& path,
                            const std::string& factor) {
  const host::ColumnNameFault fault = host::CheckUsedColumnName(worksheet, factor);
  if (fault.why.empty()) return std::string();
  std::string message = "--factors: " + path + ": ";
  if (fault.suggested.empty()) return message + fault.why;
  return message + host::ColumnWithName(worksheet, fault.column) + ": " + fault.why +
         "; name it otherwise in the cells file, for example " + fault.suggested;
}

}  // namespace

std::string CheckCellsNames(const std::string& response, const std::vector<std::string>& factors) {
  const std::string columns =
      std::string(" (") + kCountColumn + ", " + kMeanColumn + ", " + kSSColumn + "): rename it";
  for (const char* column : kSummaryColumns) {
    for (const std::string& factor : factors) {
      if (SameName(factor, column)) {
        return "the factor '" + factor + "' has the name of a summary column of a cells file" +
               columns;
      }
    }
    if (column != kMeanColumn && SameName(response, column)) {
      return "the response '" + response + "' has the name of a summary column of a cells file" +
             columns;
    }
  }
  return std::string();
}

std::string CheckCellsFile(const std::string& path, const host::CsvFormat& format,
                           const std::string& response, const std::vector<std::string>& factors,
                           double maxCases) {
  const std::string names = CheckCellsNames(response, factors);
  if (!names.empty()) return "--cells: " + names;
  host::Worksheet worksheet;
  const host::CsvImportResult imported = host::ImportCsvFile(path, worksheet, format);
  if (!imported.ok) {
    const char likely = imported.likelySeparator;
    if (likely == 0) return "--cells: " + imported.message;
    return "--cells: " + imported.message + " (--separator " +
           (likely == '\t' ? std::string("tab") : "'" + std::string(1, likely) + "'") + ")";
  }
  for (const std::string& factor : factors) {
    const std::string name = FactorNameFault(worksheet, path, factor);
    if (!name.empty()) return name;
  }
  for (const char* column : kSummaryColumns) {
    const int index = worksheet.Find(column);
    if (index < 0) {
      return "--cells: " + path + " has no column " + column +
             " (a cells file has the factor columns, n, mean and ss; its columns: " +
             NameList(worksheet) + ")";
    }
    if (worksheet.column(index).kind != 'N') {
      return "--cells: the column " + worksheet.column(index).name + " of " + path +
             " is text: " + imported.notNumbers[index];
    }
  }
  for (const std::string& factor : factors) {
    if (worksheet.Find(factor) < 0) {
      return "--factors: " + path + " has no column named '" + factor +
             "' (its columns: " + NameList(worksheet) + ")";
    }
  }
  if (!SameName(response, kMeanColumn) && worksheet.Find(response) >= 0) {
    return "--response: " + path + " has a column named '" + response +
           "' beside mean; the response of a cells file is its mean column";
  }

  SummaryColumns columns(worksheet);
  std::vector<std::unique_ptr<LockedColumn>> factorColumns;
  NestedCellsInput input;
  const NestedCellSummaries summaries = columns.Summaries(worksheet);
  input.cellCount = summaries.cellCount;
  input.counts = summaries.counts;
  input.means = summaries.means;
  input.sumsOfSquares = summaries.sumsOfSquares;
  for (const std::string& factor : factors) {
    factorColumns.push_back(
        std::make_unique<LockedColumn>(worksheet.column(worksheet.Find(factor))));
    input.factors.push_back(factorColumns.back()->Factor());
  }
  if (input.counts == nullptr || input.means == nullptr || input.sumsOfSquares == nullptr) {
    return "--cells: " + path + ": not enough memory to read the cells";
  }
  const CellCheck check = CheckNestedCells(input, maxCases);
  if (check.fault == CellFault::kNone) return std::string();
  const int line = LineOfRow(path, static_cast<int>(check.cell));
  return "--cells: " + path + " line " + std::to_string(line) + ": " + CellFaultText(check.fault) +
         FaultDetail(worksheet, check, factors, columns);
}

std::string LoadCellsWorksheet(const std::string& path, const host::CsvFormat& format,
                               const std::string& response, host::Worksheet& worksheet) {
  const host::CsvImportResult imported = host::ImportCsvFile(path, worksheet, format);
  if (!imported.ok) return imported.message;
  if (SameName(response, kMeanColumn)) return std::string();
  const int mean = worksheet.Find(kMeanColumn);
  std::vector<double> means(static_cast<std::size_t>(worksheet.rowCount()));
  for (int row = 0; row < worksheet.rowCount(); ++row) means[row] = worksheet.NumberAt(mean, row);
  if (mean < 0 || !worksheet.AddNumericColumn(response, means)) {
    return "the cells' means cannot be named '" + response + "'";
  }
  return std::string();
}

void ComputeFromCells(const host::Worksheet& worksheet, int slot) {
  SummaryColumns columns(worksheet);
  ComputeNestedFromCells(slot, columns.Summaries(worksheet));
}

std::string CellsCsv(const NestedResults& results, const NestedCaseResults& cases) {
  std::string text;
  for (const std::string& factor : results.factors) text += CsvField(factor) + ",";
  text += std::string(kCountColumn) + "," + kMeanColumn + "," + kSSColumn + "\n";
  const int V = static_cast<int>(results.factors.size());
  if (V == 0) return text;
  const int first = FirstLevelOf(results, V - 1);
  const int innermost = results.levelTotals[static_cast<std::size_t>(V - 1)];

  // Each innermost level's sum of squares, summed from the residuals in case order as the
  // analysis sums them.
  std::vector<double> ss(static_cast<std::size_t>(innermost), 0.0);
  for (std::size_t i = 0; i < cases.used.size() && i < cases.residuals.size(); ++i) {
    if (cases.used[i] == 0) continue;
    const double r = cases.residuals[i];
    ss[static_cast<std::size_t>(cases.innermostLevel[i] - first)] += r * r;
  }
  for (int j = 0; j < innermost; ++j) {
    const int t = first + j;
    const std::vector<std::string> path = LevelPath(results, t);
    for (int v = 0; v < V; ++v) {
      text += (static_cast<std::size_t>(v) < path.size() ? CsvField(path[v]) : std::string()) + ",";
    }
    text += std::to_string(static_cast<long long>(results.wideLevelCounts[t])) + "," +
            Digits17(results.levelMeans[t]) + "," + Digits17(ss[static_cast<std::size_t>(j)]) +
            "\n";
  }
  return text;
}

std::string CellMeansPrecisionNote(const NestedResults& results) {
  const double digits = results.cellMeansDigits;
  if (digits >= 10.0) return std::string();
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.0f", std::max(0.0, std::floor(digits)));
  return std::string(
             "Note: the cell means share many leading digits, so the sums of squares "
             "between levels\nkeep only about ") +
         figure +
         " significant digits here, fewer than are printed. Subtracting a round constant\n"
         "from the response before summarising (avg(y - c)) keeps them all.\n";
}

}  // namespace nested_tool
