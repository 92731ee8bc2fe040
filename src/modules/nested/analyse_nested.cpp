// The nested analysis of variance proper, for unequal group sizes: level statistics, the
// hierarchical sums of squares, mean squares, expected-mean-square coefficients, variance
// components by equating mean squares to their expectations, and the residuals.
//
// Every level's sums are taken over deviations from a shift of its own, the response of its
// first case, so that a level keeps its digits however far the other levels lie from it (a
// shift common to all levels, such as the grand mean, would make a level of small values
// inherit the rounding of a far value elsewhere). Level statistics come from one pass over the
// cases in case order: the innermost levels' sums first, then every enclosing level from its
// children; within-level sums of squares follow from the residuals, which makes the residual
// source's sum of squares the sum of the innermost levels' own sums of squares (equal to the
// total minus the factor sources, without the loss of digits of that subtraction).
//
// The work is in two steps: the cases are summed into the innermost levels (their counts,
// shifted sums and sums of squares), and the analysis proceeds from those upward. Summaries of
// the innermost cells enter at the second step directly (nested_cells.cpp).
#include <cmath>
#include <vector>

#include "common/missing_value.h"
#include "modules/nested/analyse_nested.h"
#include "modules/nested/case_level_sums.h"
#include "modules/nested/level_hierarchy.h"
#include "modules/nested/variance_components.h"
#include "plugin/status_codes.h"

namespace {

// Value that every residual of a degenerate fit equals: an exact fit leaves only zeros.
constexpr double kResidualReference = 0.0;

}  // namespace

bool AnalyseFromInnermostLevels(NestedResults& results, NestedLevelSums& sums) {
  const std::vector<int>& totals = results.levelTotals;
  const int V = static_cast<int>(totals.size());
  const double m = static_cast<double>(results.usedCases);
  const std::vector<double>& counts = results.wideLevelCounts;
  const std::vector<double>& shift = sums.shift;
  std::vector<double>& shiftedSum = sums.shiftedSum;
  std::vector<double>& withinSS = sums.withinSS;
  const int L = static_cast<int>(counts.size());

  LevelHierarchy hierarchy;
  if (!BuildLevelHierarchy(counts.data(), totals, hierarchy)) {
    // The level coding numbers nested levels contiguously; counts that do not nest mean the
    // codes are not what the coding wrote.
    results.status = kStatusFailureCode1;
    return false;
  }
  const int innermostOffset = hierarchy.offset[V - 1];

  // Enclosing levels' sums from their children, innermost factor outwards: a child's sum moved
  // from its own shift to its parent's. A factor's levels are complete before they are moved.
  std::vector<double> shiftedMean(static_cast<std::size_t>(L), 0.0);
  for (int v = V - 1; v >= 1; --v) {
    for (int j = 0; j < totals[v]; ++j) {
      const int t = hierarchy.offset[v] + j;
      const int p = hierarchy.parent[t];
      shiftedSum[p] += counts[t] * (shift[t] - shift[p]) + shiftedSum[t];
    }
  }
  // Shifted means d_t (the level mean minus the level's shift) and the stored means.
  results.levelMeans.assign(static_cast<std::size_t>(L), 0.0);
  for (int t = 0; t < L; ++t) {
    shiftedMean[t] = counts[t] > 0 ? shiftedSum[t] / counts[t] : 0.0;
    results.levelMeans[t] = shift[t] + shiftedMean[t];
  }
  // A level's mean minus another's, from their shifts and shifted means.
  auto meanDifference = [&shift, &shiftedMean](int t, int u) {
    return (shift[t] - shift[u]) + (shiftedMean[t] - shiftedMean[u]);
  };

  // Enclosing levels: the children's own sums of squares plus their spread about the parent.
  for (int v = V - 1; v >= 1; --v) {
    for (int j = 0; j < totals[v]; ++j) {
      const int t = hierarchy.offset[v] + j;
      const int p = hierarchy.parent[t];
      const double d = meanDifference(t, p);
      withinSS[p] += withinSS[t] + counts[t] * d * d;
    }
  }
  results.levelSDs.assign(static_cast<std::size_t>(L), 0.0);
  for (int t = 0; t < L; ++t) {
    double variance = counts[t] > 1 ? withinSS[t] / (counts[t] - 1) : 0.0;
    results.levelSDs[t] = variance > 0.0 ? std::sqrt(variance) : 0.0;
  }

  // Sources: the factors, then the residual when the data leave degrees of freedom for it.
  // The grand mean about the first level's shift, for the spread of factor 0's levels.
  double grandShifted = 0.0;
  for (int j = 0; j < totals[0]; ++j) {
    grandShifted += counts[j] * (shift[j] - shift[0]) + shiftedSum[j];
  }
  grandShifted /= m;
  std::vector<double> ss(static_cast<std::size_t>(V) + 1, 0.0);
  std::vector<double> df(static_cast<std::size_t>(V) + 1, 0.0);
  for (int j = 0; j < totals[0]; ++j) {
    const double d = (shift[j] - shift[0]) + shiftedMean[j] - grandShifted;
    ss[0] += counts[j] * d * d;
  }
  df[0] = totals[0] - 1;
  for (int v = 1; v < V; ++v) {
    for (int j = 0; j < totals[v]; ++j) {
      const int t = hierarchy.offset[v] + j;
      const double d = meanDifference(t, hierarchy.parent[t]);
      ss[v] += counts[t] * d * d;
    }
    df[v] = totals[v] - totals[v - 1];
  }
  // The grand mean and the total sum of squares as the levels give them: factor 0's spread
  // about the grand mean plus its levels' own sums of squares.
  sums.grandMean = shift[0] + grandShifted;
  sums.totalSS = ss[0];
  for (int j = 0; j < totals[0]; ++j) sums.totalSS += withinSS[j];

  const int factorDf = totals[V - 1] - 1;  // df_0 + ... + df_{V-1}
  int S = V;
  if (m - 1 > factorDf) {
    S = V + 1;
    df[V] = m - factorDf - 1;
    for (int j = 0; j < totals[V - 1]; ++j) ss[V] += withinSS[innermostOffset + j];
  }
  results.sourceCount = S;
  df.resize(static_cast<std::size_t>(S));
  results.wideSourceDf = df;
  // The 32-bit degrees of freedom exist when the cases can be counted in 32 bits.
  results.sourceDf.clear();
  if (m <= kMaxCountedCases) {
    for (double d : df) results.sourceDf.push_back(static_cast<std::int32_t>(d));
  }
  results.meanSquares.assign(static_cast<std::size_t>(S), 0.0);
  for (int s = 0; s < S; ++s) {
    // A source without degrees of freedom has no mean square; 0 stands in for it.
    results.meanSquares[s] = df[s] > 0 ? ss[s] / df[s] : 0.0;
  }

  results.emsCoefficients = ComputeEmsCoefficients(counts, totals, results.wideSourceDf, S);
  results.varianceComponents.assign(static_cast<std::size_t>(S), 0.0);
  EstimateVarianceComponents(results.emsCoefficients.data(), results.meanSquares.data(),
                             results.wideSourceDf.data(), S, results.varianceComponents.data());
  return true;
}

bool AnalyseNestedLevels(const NestedInput& input, NestedCaseArrays& cases,
                         NestedResults& results) {
  NestedLevelSums sums;
  AggregateCasesIntoLevels(input, cases, results, sums);
  if (!AnalyseFromInnermostLevels(results, sums)) return false;

  // Degenerate residuals: an exact fit, where every used case's residual is the reference.
  results.residualsDegenerate = ZeroDegenerateResiduals(input, cases, kResidualReference);
  return true;
}
