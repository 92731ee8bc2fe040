// The nested analysis of variance proper, for unequal group sizes: level statistics, the
// hierarchical sums of squares, mean squares, expected-mean-square coefficients, variance
// components by equating mean squares to their expectations, and the residuals.
//
// Every sum is taken over deviations from the grand mean (the shift), so that a response with
// large values close together keeps its digits. Level statistics come from one pass over the
// cases in case order: the innermost levels' sums first, then every enclosing level from its
// children; within-level sums of squares follow from the residuals, which makes the residual
// source's sum of squares the sum of the innermost levels' own sums of squares (equal to the
// total minus the factor sources, without the loss of digits of that subtraction).
#include <cmath>
#include <vector>

#include "common/blocks.h"
#include "common/missing_value.h"
#include "modules/nested/level_hierarchy.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/variance_components.h"
#include "plugin/library_state.h"
#include "plugin/nested_record.h"

namespace {

// Value that every residual of a degenerate fit equals: an exact fit leaves only zeros.
constexpr double kResidualReference = 0.0;

}  // namespace

int AnalyseNested(int slot) {
  NestedRecordView record(SlotTable[slot]);
  const int V = record.factorsUsed();
  const std::size_t n = static_cast<std::size_t>(record.caseCount());
  const double m = record.usedCaseCount();
  const double shift = record.grandMean();

  std::vector<int> totals(static_cast<std::size_t>(V));
  std::vector<int> offsets(static_cast<std::size_t>(V));
  int L = 0;
  for (int v = 0; v < V; ++v) {
    totals[v] = static_cast<int>(std::lround(record.levelTotals(v)));
    offsets[v] = L;
    L += totals[v];
  }

  LockedBlock<std::int32_t> included(record.includedCases());
  LockedBlock<double> response(record.responseColumn().data());
  LockedBlock<std::int32_t> counts(record.levelCounts());
  LockedBlock<double> means(record.levelMeans());
  LockedBlock<double> sds(record.levelSDs());
  LockedBlock<double> residuals(record.residuals());

  // Counts of every level, and sums of the shifted responses of the innermost levels.
  const int innermostOffset = offsets[V - 1];
  std::vector<double> shiftedSum(static_cast<std::size_t>(L), 0.0);
  for (int t = 0; t < L; ++t) counts[t] = 0;
  for (int v = 0; v < V; ++v) {
    LockedBlock<std::int16_t> codes(record.levelCodes(v));
    for (std::size_t c = 0; c < n; ++c) {
      if (included[c] == 0) continue;
      const int t = offsets[v] + codes[c];
      ++counts[t];
      if (v == V - 1) shiftedSum[t] += response[c] - shift;
    }
  }
  LevelHierarchy hierarchy;
  BuildLevelHierarchy(counts.get(), totals, hierarchy);

  // Enclosing levels' sums from their children, innermost factor outwards.
  for (int v = V - 1; v >= 1; --v) {
    for (int j = 0; j < totals[v]; ++j) {
      const int t = hierarchy.offset[v] + j;
      shiftedSum[hierarchy.parent[t]] += shiftedSum[t];
    }
  }
  // Shifted means d_t (the level mean minus the shift) and the stored means.
  std::vector<double> shiftedMean(static_cast<std::size_t>(L), 0.0);
  for (int t = 0; t < L; ++t) {
    shiftedMean[t] = counts[t] > 0 ? shiftedSum[t] / counts[t] : 0.0;
    means[t] = shift + shiftedMean[t];
  }

  // Residuals, and the innermost levels' sums of squares about their means.
  std::vector<double> withinSS(static_cast<std::size_t>(L), 0.0);
  {
    LockedBlock<std::int16_t> innermost(record.levelCodes(V - 1));
    for (std::size_t c = 0; c < n; ++c) {
      if (included[c] == 0) {
        residuals[c] = kMissingValue;
        continue;
      }
      const int t = innermostOffset + innermost[c];
      const double r = (response[c] - shift) - shiftedMean[t];
      residuals[c] = r;
      withinSS[t] += r * r;
    }
  }
  // Enclosing levels: the children's own sums of squares plus their spread about the parent.
  for (int v = V - 1; v >= 1; --v) {
    for (int j = 0; j < totals[v]; ++j) {
      const int t = hierarchy.offset[v] + j;
      const int p = hierarchy.parent[t];
      const double d = shiftedMean[t] - shiftedMean[p];
      withinSS[p] += withinSS[t] + counts[t] * d * d;
    }
  }
  for (int t = 0; t < L; ++t) {
    double variance = counts[t] > 1 ? withinSS[t] / (counts[t] - 1) : 0.0;
    sds[t] = variance > 0.0 ? std::sqrt(variance) : 0.0;
  }

  // Sources: the factors, then the residual when the data leave degrees of freedom for it.
  double grandShifted = 0.0;
  for (int j = 0; j < totals[0]; ++j) grandShifted += shiftedSum[j];
  grandShifted /= m;
  std::vector<double> ss(static_cast<std::size_t>(V) + 1, 0.0);
  std::vector<int> df(static_cast<std::size_t>(V) + 1, 0);
  for (int j = 0; j < totals[0]; ++j) {
    const double d = shiftedMean[j] - grandShifted;
    ss[0] += counts[j] * d * d;
  }
  df[0] = totals[0] - 1;
  for (int v = 1; v < V; ++v) {
    for (int j = 0; j < totals[v]; ++j) {
      const int t = hierarchy.offset[v] + j;
      const double d = shiftedMean[t] - shiftedMean[hierarchy.parent[t]];
      ss[v] += counts[t] * d * d;
    }
    df[v] = totals[v] - totals[v - 1];
  }
  const int factorDf = totals[V - 1] - 1;  // df_0 + ... + df_{V-1}
  int S = V;
  if (m - 1 > factorDf) {
    S = V + 1;
    df[V] = static_cast<int>(m) - factorDf - 1;
    for (int j = 0; j < totals[V - 1]; ++j) ss[V] += withinSS[innermostOffset + j];
  }
  record.sourceCount() = S;

  LockedBlock<double> meanSquares(record.meanSquares());
  LockedBlock<std::int32_t> sourceDf(record.sourceDf());
  for (int s = 0; s < S; ++s) {
    sourceDf[s] = df[s];
    // A source without degrees of freedom has no mean square; 0 stands in for it.
    meanSquares[s] = df[s] > 0 ? ss[s] / df[s] : 0.0;
  }

  LockedBlock<double> ems(record.emsCoefficients());
  ComputeEmsCoefficients(ems.get(), counts.get(), sourceDf.get(), S, slot);
  LockedBlock<double> components(record.varianceComponents());
  EstimateVarianceComponents(ems.get(), meanSquares.get(), sourceDf.get(), S, components.get());

  // Degenerate residuals: an exact fit, where every used case's residual is the reference.
  bool degenerate = true;
  for (std::size_t c = 0; c < n && degenerate; ++c) {
    degenerate = residuals[c] == kMissingValue || residuals[c] == kResidualReference;
  }
  record.residualsDegenerate() = degenerate ? 1 : 0;
  if (degenerate) {
    for (std::size_t c = 0; c < n; ++c) {
      if (residuals[c] != kMissingValue) residuals[c] = 0.0;
    }
  }
  return 1;
}
