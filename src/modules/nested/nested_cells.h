// The nested analysis of variance from summaries of the innermost cells: per cell its factor
// values, its number of cases, their mean and their sum of squared deviations from that mean
// (what a GROUP BY over the innermost factors computes). Everything but the residuals comes out
// as from the cases themselves.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "modules/nested/nested_analysis.h"

struct NestedCellsInput {
  std::size_t cellCount = 0;
  std::vector<FactorValues> factors;      // outermost first, one value per cell
  const double* counts = nullptr;         // whole numbers of cases, kMissingValue for none given
  const double* means = nullptr;          // kMissingValue where a cell of 0 cases has none
  const double* sumsOfSquares = nullptr;  // about the cell's mean
};

// What makes a cell unusable.
enum class CellFault {
  kNone,
  kMissingFactor,       // a factor value is missing
  kMissingCount,        // the count is missing
  kNegativeCount,       // the count is below 0 (or not finite)
  kFractionalCount,     // the count is not a whole number
  kValuesWithoutCases,  // a count of 0 with a mean or a sum of squares other than 0
  kMissingMean,         // cases without a mean
  kMissingSS,           // cases without a sum of squares
  kNegativeSS,          // a sum of squares below 0 (or not finite)
  kSSOfOneCase,         // a single case with a sum of squares other than 0
  kTooManyCases,        // the counts add up to more cases than the record counts (2^31 - 1)
  kCountsNotExact,      // the counts add up to more than 2^53, where doubles skip whole numbers
};

struct CellCheck {
  CellFault fault = CellFault::kNone;
  std::size_t cell = 0;  // the first cell at fault
  int factor = -1;       // for kMissingFactor: the factor
};

// The most cases the record counts (its counts and degrees of freedom are 32-bit).
constexpr double kMaxCellCases = 2147483647.0;
// The most cases the analysis itself counts: its counts and degrees of freedom are doubles,
// which hold every whole number up to 2^53.
constexpr double kMaxExactCellCases = 9007199254740992.0;

// The first cell that cannot be used, or kNone. Counts adding up to more than maxCases are
// kTooManyCases below kMaxExactCellCases and kCountsNotExact beyond.
CellCheck CheckNestedCells(const NestedCellsInput& input, double maxCases = kMaxCellCases);

// The sum of the counts of the cells, as far as they are whole numbers of cases that can be
// summed; -1 at the first count that is missing, negative, fractional or not finite.
double TotalCellCount(const double* counts, std::size_t cellCount);

// What is wrong with a cell, in words ("a negative count").
std::string CellFaultText(CellFault fault);

// The analysis from the cells. Cells of 0 cases take no part; cells with the same factor values
// are pooled into one innermost level, as their cases would be. The cell arrays (cellCount
// elements: included flags, level codes, sorted order) are filled as ComputeNestedAnalysis fills
// a case's; there are no residuals (cells.residuals is not used). Cells that fail
// CheckNestedCells (with maxCases) give the status kStatusLastError and nothing else; check first
// to say which. Up to kMaxCellCases cases every field of the results is filled; beyond, the
// 32-bit levelCounts and sourceDf are empty and wideLevelCounts and wideSourceDf hold them.
NestedResults ComputeNestedAnalysisFromCells(const NestedCellsInput& input, NestedCaseArrays& cells,
                                             double maxCases = kMaxCellCases);

// The cells' counts, means and sums of squares as an instance's computation takes them, one per
// case of the record (its cases are the cells, its factor columns the cells' factor values).
struct NestedCellSummaries {
  std::size_t cellCount = 0;
  const double* counts = nullptr;
  const double* means = nullptr;
  const double* sumsOfSquares = nullptr;
};

// The computation of an instance from cell summaries instead of its cases: the record is filled
// as ComputeNested fills it, with the cells as its cases and no residuals, and the results are
// kept as the slot's. Counts may add up to 2^53 cases; beyond 2^31 - 1 the record's 32-bit level
// counts and degrees of freedom stay empty and the outputs come from the slot's results. Returns
// 1 when results were produced, 0 with the cause in statusCode (a cell at fault: status 1008
// with the cell's number and fault as the library's last error text).
int ComputeNestedFromCells(int slot, const NestedCellSummaries& summaries);
