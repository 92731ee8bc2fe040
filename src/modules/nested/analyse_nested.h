// The analysis proper, the second half of ComputeNestedAnalysis.
#pragma once

#include <vector>

// The most cases whose counts and degrees of freedom the 32-bit fields of NestedResults hold.
inline constexpr double kMaxCountedCases = 2147483647.0;

#include "modules/nested/nested_analysis.h"

// Sums per level from which the analysis proceeds upward. Every sum of a level is taken about
// the level's shift; the counts are the results' levelCounts.
struct NestedLevelSums {
  std::vector<double> shift;       // per level
  std::vector<double> shiftedSum;  // per level: the sum of (response - shift) over its cases
  std::vector<double> withinSS;    // per level: the sum of squares about the level's mean
  // Set by AnalyseFromInnermostLevels: the grand mean and the total sum of squares as the
  // levels give them.
  double grandMean = 0.0;
  double totalSS = 0.0;
};

// From the level totals, counts (wideLevelCounts) and shifts and the innermost levels' shifted sums
// and sums of squares (the enclosing levels' entries 0): the level means and standard deviations,
// the sources' degrees of freedom and mean squares, the expected-mean-square coefficients and the
// variance components. Returns false with the results' status set when the level counts do not
// nest.
bool AnalyseFromInnermostLevels(NestedResults& results, NestedLevelSums& sums);

// From the screened cases and their level codes: the level counts, means and standard
// deviations, the residuals, the sources' degrees of freedom and mean squares, the
// expected-mean-square coefficients and the variance components. Returns false with the
// results' status set when the level counts do not nest.
bool AnalyseNestedLevels(const NestedInput& input, NestedCaseArrays& cases, NestedResults& results);
