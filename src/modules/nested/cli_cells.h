// statmod nested from cell summaries (--cells) and the summaries of a worksheet (--emit-cells).
//
// A cells file is a CSV worksheet with the factor columns and, per innermost cell, the columns
// n (the number of cases), mean (their mean) and ss (their sum of squared deviations from the
// mean). The instance analyses a worksheet made of it: one case per cell, the cells' factor
// values, and the means under the response's name; its computation then takes the cells'
// counts, means and sums of squares in place of the cases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/csv_import.h"
#include "modules/nested/nested_results.h"
#include "modules/nested/record_results.h"

namespace host {
class Worksheet;
}

namespace nested_tool {

constexpr const char* kCountColumn = "n";
constexpr const char* kMeanColumn = "mean";
constexpr const char* kSSColumn = "ss";

// Why the names cannot be used with a cells file (a factor or the response named as one of its
// summary columns; an empty response is not checked), empty when they can.
std::string CheckCellsNames(const std::string& response, const std::vector<std::string>& factors);

// Reads the cells file (written in format) and checks its columns and every cell; a message
// naming the file and the line of the first cell at fault, empty when it can be analysed.
// maxCases: the most cases the counts may add up to.
std::string CheckCellsFile(const std::string& path, const host::CsvFormat& format,
                           const std::string& response, const std::vector<std::string>& factors,
                           double maxCases);

// Loads the cells file as the instance's worksheet, with a copy of the means named as the
// response (unless the response is named mean); a message when that fails.
std::string LoadCellsWorksheet(const std::string& path, const host::CsvFormat& format,
                               const std::string& response, host::Worksheet& worksheet);

// Computes the instance in the slot from the cells of its worksheet, in place of its cases.
void ComputeFromCells(const host::Worksheet& worksheet, int slot);

// The cell summary of an instance computed from its cases, as a cells file: the factor columns
// (each innermost level's path as the worksheet holds it), then n, mean and ss in 17 significant
// digits, one line per innermost level in sorted order. The sums of squares are those of the
// analysis, from its residuals.
std::string CellsCsv(const NestedResults& results, const NestedCaseResults& cases);

// A note for the text output when the cells' means keep fewer than 10 digits of the sums of
// squares between levels, else empty.
std::string CellMeansPrecisionNote(const NestedResults& results);

}  // namespace nested_tool
