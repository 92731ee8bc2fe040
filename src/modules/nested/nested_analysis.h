// The nested analysis of variance as a computation over plain arrays: screening of the cases,
// level coding, level statistics, the hierarchical sums of squares, expected-mean-square
// coefficients, variance components and residuals. Nothing here reads a record, a slot or the
// host: the adapter (compute_nested.cpp) locks the record's blocks, calls ComputeNestedAnalysis
// and stores what it returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One factor's values, one per case: numbers, or texts of a fixed width (zero-padded).
struct FactorValues {
  char kind = 'N';  // 'N' numeric, 'C' text
  int textWidth = 0;
  const double* numbers = nullptr;
  const char* texts = nullptr;
};

struct NestedInput {
  std::size_t caseCount = 0;
  const double* response = nullptr;
  std::vector<FactorValues> factors;  // outermost first
  // Threads the per-case work is shared among; the results are the same, bit for bit, for any
  // number.
  unsigned threads = 1;
};

// The per-case results, written into arrays of caseCount elements that the caller provides
// (the record's blocks, so that ten million cases are not copied once more).
struct NestedCaseArrays {
  std::int32_t* included = nullptr;        // 1 for a case that takes part, else 0
  std::vector<std::uint16_t*> levelCodes;  // per factor: the case's level, 0xFFFF left out
  std::int32_t* sortOrder = nullptr;       // case numbers in sorted order, left-out last
  double* residuals = nullptr;             // -32768 for a case left out
};

struct NestedResults {
  int status = 0;         // 0 valid; otherwise the status code (too few cases, too many levels)
  int failedFactor = -1;  // the factor with too many levels
  std::uint64_t usedCases = 0;  // 64 bits: cell summaries may count beyond a 32-bit size_t
  double grandMean = 0.0;
  double totalSS = 0.0;

  // Levels of every factor end to end, factor 0's first, each factor's in sorted order.
  std::vector<int> levelTotals;               // per factor
  std::vector<char> levelLabels;              // kLevelLabelWidth bytes per level, blank-padded
  std::vector<std::int32_t> levelFirstCases;  // the first case of every level, in case order
  std::vector<std::int32_t> levelCounts;      // empty when a count exceeds 2^31 - 1
  // The level counts as doubles (whole numbers, exact up to 2^53): the analysis works from these.
  std::vector<double> wideLevelCounts;
  std::vector<double> levelMeans;
  std::vector<double> levelSDs;  // 0 for a level of one case

  // Sources: the factors, then the residual when the data leave degrees of freedom for it.
  int sourceCount = 0;
  std::vector<double> meanSquares;     // 0 for a source without degrees of freedom
  std::vector<std::int32_t> sourceDf;  // empty when a count exceeds 2^31 - 1
  std::vector<double> wideSourceDf;    // the same as doubles, exact up to 2^53
  // Row i, column c: the coefficient of source S-1-c's component in source i's expected mean
  // square.
  std::vector<double> emsCoefficients;
  std::vector<double> varianceComponents;
  // The source with the largest share of the components' sum, and that share in percent;
  // kMissingValue as the percent when no component is above 0.
  int dominantSource = 0;
  double dominantPercent = 0.0;
  bool residualsDegenerate = false;  // every used case's residual is 0: an exact fit
};

// The whole analysis. The case arrays are filled as far as the computation got; the results'
// status says whether the rest is valid.
NestedResults ComputeNestedAnalysis(const NestedInput& input, NestedCaseArrays& cases);

// Coefficients of the expected mean squares from the level counts and the sources' degrees of
// freedom (row-major S x S, laid out as NestedResults::emsCoefficients).
std::vector<double> ComputeEmsCoefficients(const std::vector<std::int32_t>& levelCounts,
                                           const std::vector<int>& levelTotals,
                                           const std::vector<std::int32_t>& sourceDf,
                                           int sourceCount);
// The same from counts and degrees of freedom held as doubles (exact up to 2^53).
std::vector<double> ComputeEmsCoefficients(const std::vector<double>& levelCounts,
                                           const std::vector<int>& levelTotals,
                                           const std::vector<double>& sourceDf, int sourceCount);
