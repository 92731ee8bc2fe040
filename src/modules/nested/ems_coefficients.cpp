// Coefficients of the expected mean squares of a hierarchical design with unequal group sizes.
//
// For source i and a factor j >= i:
//   k[i][j] = (1 / df_i) * sum over the levels t of factor j of
//             n_t^2 * (1 / n(P_i(t)) - 1 / n(P_{i-1}(t))),
// where P_i(t) is the level of factor i that contains t (P_j(t) = t) and n(P_{-1}(t)) is the
// number of used cases N. For j = i this is the familiar (N_i - sum n_t^2 / n(parent)) / df_i.
// The last source's own coefficient is 1. These are the method-of-moments coefficients of the
// unbalanced hierarchical classification (Searle, Casella and McCulloch, Variance Components,
// Wiley, 1992).
#include <vector>

#include "modules/nested/level_hierarchy.h"
#include "modules/nested/nested_analysis.h"

std::vector<double> ComputeEmsCoefficients(const std::vector<double>& levelCounts,
                                           const std::vector<int>& levelTotals,
                                           const std::vector<double>& sourceDf, int sourceCount) {
  const int S = sourceCount;
  const int V = static_cast<int>(levelTotals.size());
  std::vector<double> matrix(static_cast<std::size_t>(S) * S, 0.0);
  for (int row = 0; row < S; ++row) matrix[row * S] = 1.0;

  LevelHierarchy hierarchy;
  // Counts that do not nest leave only the last source's own coefficients; the analysis has
  // refused such counts before it asks for the coefficients.
  if (V == 0 || !BuildLevelHierarchy(levelCounts.data(), levelTotals, hierarchy)) return matrix;
  double N = 0.0;
  for (int j = 0; j < levelTotals[0]; ++j) N += levelCounts[j];

  // For each factor j and each of its levels t, walk up once through the enclosing levels and
  // add t's share to every row i <= j.
  const int lastFactorSource = S - 2;  // sources 0 .. S-2 are factors whose rows need sums
  std::vector<double> ancestorCount(static_cast<std::size_t>(V) + 1);
  for (int j = 0; j <= lastFactorSource && j < V; ++j) {
    std::vector<double> sums(static_cast<std::size_t>(j) + 1, 0.0);
    for (int k = 0; k < levelTotals[j]; ++k) {
      const int t = hierarchy.offset[j] + k;
      // ancestorCount[i + 1] = n(P_i(t)) for i = -1 .. j.
      int level = t;
      for (int i = j; i >= 0; --i) {
        ancestorCount[static_cast<std::size_t>(i) + 1] = levelCounts[level];
        level = hierarchy.parent[level];
      }
      ancestorCount[0] = N;
      const double nt = levelCounts[t];
      for (int i = 0; i <= j; ++i) {
        sums[i] += nt * nt * (1.0 / ancestorCount[i + 1] - 1.0 / ancestorCount[i]);
      }
    }
    for (int i = 0; i <= j; ++i) {
      // A source without degrees of freedom has no expected mean square to speak of.
      matrix[i * S + (S - 1 - j)] = sourceDf[i] > 0 ? sums[i] / sourceDf[i] : 0.0;
    }
  }
  return matrix;
}

std::vector<double> ComputeEmsCoefficients(const std::vector<std::int32_t>& levelCounts,
                                           const std::vector<int>& levelTotals,
                                           const std::vector<std::int32_t>& sourceDf,
                                           int sourceCount) {
  return ComputeEmsCoefficients(std::vector<double>(levelCounts.begin(), levelCounts.end()),
                                levelTotals, std::vector<double>(sourceDf.begin(), sourceDf.end()),
                                sourceCount);
}
