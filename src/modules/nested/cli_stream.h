// statmod nested without the cases' columns: the worksheet read in one pass, in pieces on every
// core, straight into the moments of its innermost cells.
//
// Each piece of the rows keeps the cells it meets (by the factors' texts as written) and its
// cases' responses, then sums them per cell as the analysis of the cases does (the shift is a
// cell's first response, the sum of squares is taken about the piece's mean of the cell); the
// pieces' cells are then joined in file order. A factor column is numeric when every value in it
// is a number, as the import decides; its cells are then told apart by their numbers, so that
// "1" and "1.0" are one level. The cells, in the order of their first cases, make a worksheet of
// one case per cell whose instance is computed from their moments: every level's shift, count
// and sums are those of the cases, and the results agree with the analysis of the cases to the
// rounding of the sums. Held at once: the cells, and per thread one piece of the rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/csv_import.h"
#include "modules/nested/cell_moments.h"

namespace host {
class Worksheet;
}

namespace nested_tool {

struct StreamedCells {
  // False when the worksheet holds what only the analysis of its cases answers as the tool
  // must (a refusal of the file, a column missing or of text where a number is needed, more
  // cells than are worth summing): `reason` says what, and the cases are read instead.
  bool summed = false;
  std::string reason;
  std::int64_t rows = 0;  // the worksheet's rows (its cases)
  std::string response;   // the columns' names as the header writes them
  std::vector<std::string> factors;
  std::vector<bool> numeric;  // per factor: a numeric column
  bool decimalComma = false;  // numbers are written with a decimal comma
  // Per factor, per cell: the value as written (quotes removed).
  std::vector<std::vector<std::string>> values;
  std::vector<CellMoments> moments;  // per cell, in the order of the cells' first cases
  // The smallest and largest present value of the response and of each numeric factor over
  // every row, as name resolution finds them in a column of the cases (missing: none present).
  struct Range {
    bool any = false;
    double low = -32768.0;
    double high = -32768.0;
    void Add(double value);
    void Join(const Range& later);
  };
  Range responseRange;
  std::vector<Range> factorRanges;
};

// Reads the worksheet's response and factor columns into the moments of its cells.
StreamedCells StreamCells(const std::string& path, const host::CsvFormat& format,
                          const std::string& response, const std::vector<std::string>& factors,
                          unsigned threads);

// Loads the cells as the instance's worksheet: the factor columns (numeric or text, one value
// per cell) and the response (each cell's mean); false when the worksheet refuses them.
bool LoadStreamedWorksheet(const StreamedCells& cells, host::Worksheet& worksheet);

// Computes the instance in the slot from the cells' moments, in place of its cases; the record's
// columns get the cases' ranges.
void ComputeFromStreamedCells(const StreamedCells& cells, int slot);

}  // namespace nested_tool
