// The nested analysis from cell summaries against the analysis of the cases they summarise, and
// the cells it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/missing_value.h"
#include "modules/nested/nested_analysis.h"
#include "modules/nested/nested_cells.h"
#include "plugin/status_codes.h"

namespace {

// Arrays for the per-case (or per-cell) results of n rows and V factors.
struct Arrays {
  Arrays(std::size_t n, int V)
      : included(n),
        order(n),
        residuals(n),
        codes(static_cast<std::size_t>(V), std::vector<std::uint16_t>(n)) {
    view.included = included.data();
    view.sortOrder = order.data();
    view.residuals = residuals.data();
    for (auto& c : codes) view.levelCodes.push_back(c.data());
  }
  std::vector<std::int32_t> included;
  std::vector<std::int32_t> order;
  std::vector<double> residuals;
  std::vector<std::vector<std::uint16_t>> codes;
  NestedCaseArrays view;
};

FactorValues Numbers(const std::vector<double>& values) {
  FactorValues factor;
  factor.numbers = values.data();
  return factor;
}

// Two factors, unbalanced, values far from 0 (1e6 plus a spread of units): the cells, given in
// another order than the cases, one cell split over two rows and an empty cell beside them.
TEST(NestedCells, CellsGiveTheAnalysisOfTheirCases) {
  const std::vector<double> y = {1e6 + 1, 1e6 + 2, 1e6 + 4,   1e6 + 7, 1e6 + 8,
                                 1e6 + 3, 1e6 + 6, 1e6 + 6.5, 1e6 + 9};
  const std::vector<double> a = {1, 1, 1, 1, 1, 2, 2, 2, 3};
  const std::vector<double> b = {1, 1, 1, 2, 2, 1, 1, 1, 1};
  NestedInput cases;
  cases.caseCount = y.size();
  cases.response = y.data();
  cases.factors = {Numbers(a), Numbers(b)};
  Arrays caseArrays(y.size(), 2);
  const NestedResults expected = ComputeNestedAnalysis(cases, caseArrays.view);
  ASSERT_EQ(expected.status, 0);

  // Cell (1,1) as (1, 2) and (4); (2,1) as (3, 6, 6.5); (3,1) one case; (4,1) no cases.
  const std::vector<double> ca = {2, 1, 3, 1, 4, 1};
  const std::vector<double> cb = {1, 2, 1, 1, 1, 1};
  const std::vector<double> n = {3, 2, 1, 2, 0, 1};
  const std::vector<double> mean = {1e6 + 31.0 / 6, 1e6 + 7.5,     1e6 + 9,
                                    1e6 + 1.5,      kMissingValue, 1e6 + 4};
  const std::vector<double> ss = {6.5 + 2.0 / 3, 0.5, 0, 0.5, kMissingValue, 0};
  NestedCellsInput cells;
  cells.cellCount = n.size();
  cells.factors = {Numbers(ca), Numbers(cb)};
  cells.counts = n.data();
  cells.means = mean.data();
  cells.sumsOfSquares = ss.data();
  Arrays cellArrays(n.size(), 2);
  const NestedResults results = ComputeNestedAnalysisFromCells(cells, cellArrays.view);
  ASSERT_EQ(results.status, 0);

  EXPECT_EQ(results.usedCases, expected.usedCases);
  EXPECT_EQ(results.levelTotals, expected.levelTotals);
  EXPECT_EQ(results.levelCounts, expected.levelCounts);
  EXPECT_EQ(results.levelLabels, expected.levelLabels);
  EXPECT_EQ(results.sourceDf, expected.sourceDf);
  EXPECT_EQ(results.emsCoefficients, expected.emsCoefficients);
  EXPECT_EQ(results.dominantSource, expected.dominantSource);
  EXPECT_EQ(results.residualsDegenerate, expected.residualsDegenerate);
  // The means are doubles near 1e6: about 6 digits of their spread are lost to their rounding.
  const double relative = 1e-9;
  EXPECT_NEAR(results.grandMean, expected.grandMean, 1e-9);
  EXPECT_NEAR(results.totalSS, expected.totalSS, relative * expected.totalSS);
  for (std::size_t t = 0; t < expected.levelMeans.size(); ++t) {
    EXPECT_NEAR(results.levelMeans[t], expected.levelMeans[t], 1e-9) << t;
    EXPECT_NEAR(results.levelSDs[t], expected.levelSDs[t], relative * expected.levelSDs[t] + 1e-12)
        << t;
  }
  for (int s = 0; s < expected.sourceCount; ++s) {
    EXPECT_NEAR(results.meanSquares[s], expected.meanSquares[s], relative * expected.meanSquares[s])
        << s;
    EXPECT_NEAR(results.varianceComponents[s], expected.varianceComponents[s],
                relative * std::fabs(expected.meanSquares[0]))
        << s;
  }
  // The empty cell takes no part; the split cell's rows share one level.
  EXPECT_EQ(cellArrays.included[4], 0);
  EXPECT_EQ(cellArrays.codes[1][3], cellArrays.codes[1][5]);
}

// Every kind of cell that cannot be used, the values a file cannot hold (NaN, infinities)
// included: the first such cell is named, and the analysis gives no results.
TEST(NestedCells, CellsThatCannotBeUsedAreNamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double factor, count, mean, ss;
    CellFault fault;
  };
  const Case cases[] = {
      {kMissingValue, 2, 1, 1, CellFault::kMissingFactor},
      {3, kMissingValue, 1, 1, CellFault::kMissingCount},
      {3, -1, 1, 1, CellFault::kNegativeCount},
      {3, nan, 1, 1, CellFault::kNegativeCount},
      {3, inf, 1, 1, CellFault::kNegativeCount},
      {3, 1.5, 1, 0, CellFault::kFractionalCount},
      {3, 3e9, 1, 1, CellFault::kTooManyCases},
      {3, 0, 1, kMissingValue, CellFault::kValuesWithoutCases},
      {3, 0, kMissingValue, 2, CellFault::kValuesWithoutCases},
      {3, 2, kMissingValue, 1, CellFault::kMissingMean},
      {3, 2, inf, 1, CellFault::kMissingMean},
      {3, 2, 1, kMissingValue, CellFault::kMissingSS},
      {3, 2, 1, -0.5, CellFault::kNegativeSS},
      {3, 2, 1, nan, CellFault::kNegativeSS},
      {3, 1, 1, 1e-300, CellFault::kSSOfOneCase},
      {3, 0, kMissingValue, 0, CellFault::kNone},
  };
  for (const Case& c : cases) {
    const std::vector<double> a = {1, 2, c.factor};
    const std::vector<double> n = {2, 2, c.count};
    const std::vector<double> mean = {1, 2, c.mean};
    const std::vector<double> ss = {0.5, 0.5, c.ss};
    NestedCellsInput cells;
    cells.cellCount = 3;
    cells.factors = {Numbers(a)};
    cells.counts = n.data();
    cells.means = mean.data();
    cells.sumsOfSquares = ss.data();
    const CellCheck check = CheckNestedCells(cells);
    EXPECT_EQ(check.fault, c.fault) << CellFaultText(c.fault);
    if (c.fault != CellFault::kNone) {
      EXPECT_EQ(check.cell, 2u);
    }
    Arrays arrays(3, 1);
    const NestedResults results = ComputeNestedAnalysisFromCells(cells, arrays.view);
    EXPECT_EQ(results.status, c.fault == CellFault::kNone ? 0 : kStatusLastError)
        << CellFaultText(c.fault);
  }
}

// Counts 2^30 times those of a small design (their sums of squares with them): 2e10 cases. A power
// of two scales every sum exactly, so the factors' mean squares and the expected-mean-square
// coefficients are 2^30 times the small design's to the bit, the counts and degrees of freedom
// exact as doubles and the 32-bit fields left empty. Under the record's limit the same cells are
// refused, and counts beyond 2^53 under any limit.
TEST(NestedCells, CountsBeyond32BitsScaleExactly) {
  const double k = 1073741824.0;
  const std::vector<double> a = {1, 1, 2, 2, 3, 3};
  const std::vector<double> b = {1, 2, 1, 2, 1, 2};
  const std::vector<double> n = {3, 2, 4, 5, 3, 2};
  const std::vector<double> mean = {2.5, 1, 2, 3, 1, 4};
  const std::vector<double> ss = {1, 0.5, 1, 2, 1, 1};
  std::vector<double> bigN;
  std::vector<double> bigSS;
  for (std::size_t c = 0; c < n.size(); ++c) {
    bigN.push_back(k * n[c]);
    bigSS.push_back(k * ss[c]);
  }
  auto input = [&](const std::vector<double>& counts, const std::vector<double>& squares) {
    NestedCellsInput cells;
    cells.cellCount = counts.size();
    cells.factors = {Numbers(a), Numbers(b)};
    cells.counts = counts.data();
    cells.means = mean.data();
    cells.sumsOfSquares = squares.data();
    return cells;
  };
  auto analyse = [&](const NestedCellsInput& cells, double maxCases) {
    Arrays arrays(cells.cellCount, 2);
    return ComputeNestedAnalysisFromCells(cells, arrays.view, maxCases);
  };
  const NestedResults small = analyse(input(n, ss), kMaxCellCases);
  const NestedResults big = analyse(input(bigN, bigSS), kMaxExactCellCases);
  ASSERT_EQ(small.status, 0);
  ASSERT_EQ(big.status, 0);
  EXPECT_EQ(big.usedCases, std::uint64_t{19} * 1073741824u);
  EXPECT_TRUE(big.levelCounts.empty());
  EXPECT_TRUE(big.sourceDf.empty());
  ASSERT_EQ(big.wideLevelCounts.size(), small.levelCounts.size());
  for (std::size_t t = 0; t < small.levelCounts.size(); ++t) {
    EXPECT_EQ(big.wideLevelCounts[t], k * small.levelCounts[t]) << t;
    EXPECT_EQ(big.levelMeans[t], small.levelMeans[t]) << t;
  }
  ASSERT_EQ(big.sourceCount, 3);
  ASSERT_EQ(small.sourceCount, 3);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(big.wideSourceDf[s], small.sourceDf[s]) << s;
    EXPECT_EQ(big.meanSquares[s], k * small.meanSquares[s]) << s;
    for (int c = 1; c < 3; ++c) {
      EXPECT_EQ(big.emsCoefficients[s * 3 + c], k * small.emsCoefficients[s * 3 + c]) << s << c;
    }
  }
  EXPECT_EQ(big.wideSourceDf[2], 19.0 * k - 6.0);
  EXPECT_EQ(big.meanSquares[2], 6.5 * k / (19.0 * k - 6.0));

  EXPECT_EQ(CheckNestedCells(input(bigN, bigSS)).fault, CellFault::kTooManyCases);
  EXPECT_EQ(analyse(input(bigN, bigSS), kMaxCellCases).status, kStatusLastError);
  const std::vector<double> beyond = {kMaxExactCellCases, 2, 2, 2, 2, 2};
  EXPECT_EQ(CheckNestedCells(input(beyond, ss), kMaxExactCellCases).fault,
            CellFault::kCountsNotExact);
}

}  // namespace
