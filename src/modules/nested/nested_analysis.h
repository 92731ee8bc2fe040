// The nested analysis of variance as a computation over plain arrays: screening of the cases,
// level coding, level statistics, the hierarchical sums of squares, expected-mean-square
// coefficients, variance components and residuals, and what follows from them (the F tests, the
// components' intervals). Nothing here reads a record, a slot or the host: the adapter
// (compute_nested.cpp) locks the record's blocks, calls ComputeNestedAnalysis and stores what it
// returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "modules/nested/nested_results.h"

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

// The whole analysis. The case arrays are filled as far as the computation got; the results'
// status says whether the rest is valid.
NestedResults ComputeNestedAnalysis(const NestedInput& input, NestedCaseArrays& cases);

// Coefficients of the expected mean squares from the level counts and the sources' degrees of
// freedom (row-major S x S, laid out as the results' emsCoefficients).
std::vector<double> ComputeEmsCoefficients(const std::vector<std::int32_t>& levelCounts,
                                           const std::vector<int>& levelTotals,
                                           const std::vector<std::int32_t>& sourceDf,
                                           int sourceCount);
// The same from counts and degrees of freedom held as doubles (exact up to 2^53).
std::vector<double> ComputeEmsCoefficients(const std::vector<double>& levelCounts,
                                           const std::vector<int>& levelTotals,
                                           const std::vector<double>& sourceDf, int sourceCount);
