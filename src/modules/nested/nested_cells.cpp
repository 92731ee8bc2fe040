// The nested analysis from cell summaries: the cells' factor values coded into levels as a
// worksheet's cases are, each cell's count, mean and sum of squares summed into its innermost
// level, then the analysis from the innermost levels upward that the cases' analysis shares.
//
// A level's shift is the mean of its first cell (as a case's level takes its first response),
// so an innermost level made of one cell has the shifted sum 0 and the cell's own sum of squares
// exactly. Cells pooled into one level add their spread about the level's mean to their sums of
// squares: S = sum(ss_c) + sum(n_c (mean_c - mean)^2), the parallel-axis form (Chan, Golub and
// LeVeque, "Algorithms for computing the sample variance", 1983).
#include "modules/nested/nested_cells.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/missing_value.h"
#include "modules/nested/cell_analysis.h"
#include "modules/nested/level_coding.h"
#include "modules/nested/nested_results.h"
#include "plugin/status_codes.h"

namespace {

bool Missing(double value) {
  return value == kMissingValue;
}

CellCheck Fault(CellFault fault, std::size_t cell, int factor = -1) {
  CellCheck check;
  check.fault = fault;
  check.cell = cell;
  check.factor = factor;
  return check;
}

CellFault TooManyFault(double maxCases) {
  return maxCases < kMaxExactCellCases ? CellFault::kTooManyCases : CellFault::kCountsNotExact;
}

// The fault of one cell's count, mean and sum of squares, kNone when they can be used.
CellFault NumbersFault(double count, double mean, double ss, double maxCases) {
  if (Missing(count)) return CellFault::kMissingCount;
  if (!(count >= 0.0) || !std::isfinite(count)) return CellFault::kNegativeCount;
  if (std::floor(count) != count) return CellFault::kFractionalCount;
  if (count > maxCases) return TooManyFault(maxCases);
  if (count == 0.0) {
    const bool emptySS = Missing(ss) || ss == 0.0;
    return Missing(mean) && emptySS ? CellFault::kNone : CellFault::kValuesWithoutCases;
  }
  if (Missing(mean) || !std::isfinite(mean)) return CellFault::kMissingMean;
  if (Missing(ss)) return CellFault::kMissingSS;
  if (!(ss >= 0.0) || !std::isfinite(ss)) return CellFault::kNegativeSS;
  if (count == 1.0 && ss != 0.0) return CellFault::kSSOfOneCase;
  return CellFault::kNone;
}

// About how many significant digits of the sums of squares between levels the cells' means keep.
// A mean is a double, so each carries an error of about half a unit in its last place; the sums
// of squares rest on differences of the means, which lose as many digits as the means share:
// -log10(2 eps max|mean| / sd of the means) over the innermost levels, at most kDigitsOfDouble.
double CellMeansDigits(const NestedResults& results) {
  const int V = static_cast<int>(results.levelTotals.size());
  if (V == 0) return kDigitsOfDouble;
  const std::size_t first = static_cast<std::size_t>(FirstLevelOf(results, V - 1));
  double largest = 0.0;
  double sum = 0.0;
  double count = 0.0;
  for (std::size_t t = first; t < results.levelMeans.size(); ++t) {
    if (results.wideLevelCounts[t] <= 0.0) continue;
    largest = std::max(largest, std::fabs(results.levelMeans[t]));
    sum += results.levelMeans[t];
    count += 1.0;
  }
  if (count < 2.0) return kDigitsOfDouble;
  const double centre = sum / count;
  double squares = 0.0;
  for (std::size_t t = first; t < results.levelMeans.size(); ++t) {
    if (results.wideLevelCounts[t] <= 0.0) continue;
    squares += (results.levelMeans[t] - centre) * (results.levelMeans[t] - centre);
  }
  const double spread = std::sqrt(squares / (count - 1.0));
  if (!(spread > 0.0)) return kDigitsOfDouble;
  const double relativeError = 2.0 * std::numeric_limits<double>::epsilon() * largest / spread;
  return std::min(kDigitsOfDouble, -std::log10(relativeError));
}

}  // namespace

CellCheck CheckNestedCells(const NestedCellsInput& input, double maxCases) {
  maxCases = maxCases < kMaxExactCellCases ? maxCases : kMaxExactCellCases;
  const int V = static_cast<int>(input.factors.size());
  double total = 0.0;
  for (std::size_t c = 0; c < input.cellCount; ++c) {
    for (int v = 0; v < V; ++v) {
      if (!IsPresent(input.factors[v], c)) return Fault(CellFault::kMissingFactor, c, v);
    }
    const CellFault fault =
        NumbersFault(input.counts[c], input.means[c], input.sumsOfSquares[c], maxCases);
    if (fault != CellFault::kNone) return Fault(fault, c);
    total += input.counts[c];
    if (total > maxCases) return Fault(TooManyFault(maxCases), c);
  }
  return CellCheck();
}

double TotalCellCount(const double* counts, std::size_t cellCount) {
  double total = 0.0;
  for (std::size_t c = 0; c < cellCount; ++c) {
    const double count = counts[c];
    if (Missing(count) || !(count >= 0.0) || !std::isfinite(count) || std::floor(count) != count) {
      return -1.0;
    }
    total += count;
  }
  return total;
}

std::string CellFaultText(CellFault fault) {
  switch (fault) {
    case CellFault::kNone:
      return "no fault";
    case CellFault::kMissingFactor:
      return "a factor value is missing";
    case CellFault::kMissingCount:
      return "the count is missing";
    case CellFault::kNegativeCount:
      return "the count is negative";
    case CellFault::kFractionalCount:
      return "the count is not a whole number";
    case CellFault::kValuesWithoutCases:
      return "a count of 0 has a mean or a sum of squares";
    case CellFault::kMissingMean:
      return "the mean is missing";
    case CellFault::kMissingSS:
      return "the sum of squares is missing (a single case's is 0)";
    case CellFault::kNegativeSS:
      return "the sum of squares is negative";
    case CellFault::kSSOfOneCase:
      return "a single case has a sum of squares other than 0";
    case CellFault::kTooManyCases:
      return "the counts add up to more than 2147483647 cases";
    case CellFault::kCountsNotExact:
      return "the counts add up to more than 9007199254740992 (2^53) cases, beyond which "
             "counts are not exact";
  }
  return "no fault";
}

NestedResults ComputeNestedAnalysisFromCells(const NestedCellsInput& input, NestedCaseArrays& cells,
                                             double maxCases) {
  NestedResults results;
  results.fromCells = true;
  results.caseCount = input.cellCount;
  if (CheckNestedCells(input, maxCases).fault != CellFault::kNone) {
    results.status = kStatusLastError;
    return results;
  }
  const std::size_t cellCount = input.cellCount;
  const int V = static_cast<int>(input.factors.size());

  // Cells with cases take part; their counts are the cases used.
  double used = 0.0;
  for (std::size_t c = 0; c < cellCount; ++c) {
    cells.included[c] = input.counts[c] > 0.0 ? 1 : 0;
    used += input.counts[c];
  }
  if (!CodeCellLevels(input.factors, cellCount, used, cells, results)) return results;

  // Every level's count and shift, and the innermost levels' shifted sums and sums of squares.
  const std::vector<int>& totals = results.levelTotals;
  const std::vector<int> offsets = LevelOffsets(totals);
  const int innermostOffset = offsets[V - 1];
  NestedLevelSums sums =
      StartCellLevelSums(results, [&input](std::size_t c) { return input.means[c]; });
  std::vector<double>& counts = results.wideLevelCounts;
  for (int v = 0; v < V; ++v) {
    const std::uint16_t* codes = cells.levelCodes[v];
    for (std::size_t c = 0; c < cellCount; ++c) {
      if (cells.included[c] == 0) continue;
      const int t = offsets[v] + codes[c];
      counts[t] += input.counts[c];
      if (v == V - 1) sums.shiftedSum[t] += input.counts[c] * (input.means[c] - sums.shift[t]);
    }
  }
  const std::uint16_t* innermost = cells.levelCodes[V - 1];
  bool exactFit = true;
  for (std::size_t c = 0; c < cellCount; ++c) {
    if (cells.included[c] == 0) continue;
    const int t = innermostOffset + innermost[c];
    const double levelMean = sums.shiftedSum[t] / counts[t];
    const double d = (input.means[c] - sums.shift[t]) - levelMean;
    sums.withinSS[t] += input.sumsOfSquares[c] + input.counts[c] * d * d;
  }
  for (int j = 0; j < totals[V - 1]; ++j)
    exactFit = exactFit && sums.withinSS[innermostOffset + j] == 0.0;

  if (AnalyseFromCellLevels(input.factors, used, exactFit, sums, results)) {
    results.cellMeansDigits = CellMeansDigits(results);
  }
  return results;
}
