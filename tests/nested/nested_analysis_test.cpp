// The nested analysis computed through the entries, against closed forms and an independent
// computation of the expected mean squares.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "modules/nested/string_ids.h"
#include "support/block_checks.h"
#include "support/nested_fixture.h"

namespace {

using testing_support::NestedFixture;

// Builds a one-factor worksheet with the given group sizes; responses are spread so that the
// groups differ.
void OneFactorData(NestedFixture& f, const std::vector<int>& sizes, std::vector<double>& y,
                   std::vector<double>& g) {
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    for (int i = 0; i < sizes[k]; ++i) {
      g.push_back(static_cast<double>(k + 1));
      y.push_back(10.0 + 3.0 * k + 0.7 * i - 0.25 * i * i + 0.1 * (k % 2));
    }
  }
  f.AddNumeric("Y", y);
  f.AddNumeric("G", g);
}

TEST(NestedAnalysis, OneFactorMatchesTheClosedForms) {
  NestedFixture f;
  std::vector<int> sizes{3, 4, 4, 2};
  std::vector<double> y, g;
  OneFactorData(f, sizes, y, g);
  ASSERT_EQ(f.Create(0, "Y", "G").setUpResult, 1);
  const NestedResults r = f.Results(0);
  const NestedCaseResults cases = f.Cases(0);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(static_cast<std::size_t>(r.sourceCount), 2u);

  const double m = 13;
  double mean = 0;
  for (double v : y) mean += v;
  mean /= m;
  std::vector<double> groupMean(sizes.size(), 0.0);
  for (std::size_t c = 0; c < y.size(); ++c) groupMean[static_cast<int>(g[c]) - 1] += y[c];
  double between = 0, within = 0, sumSquares = 0;
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    groupMean[k] /= sizes[k];
    between += sizes[k] * (groupMean[k] - mean) * (groupMean[k] - mean);
    sumSquares += sizes[k] * sizes[k];
  }
  for (std::size_t c = 0; c < y.size(); ++c) {
    double d = y[c] - groupMean[static_cast<int>(g[c]) - 1];
    within += d * d;
  }
  const double k00 = (m - sumSquares / m) / 3.0;
  EXPECT_EQ(r.wideSourceDf[0], 3);
  EXPECT_EQ(r.wideSourceDf[1], 9);
  EXPECT_NEAR(SourceSS(r, 0), between, 1e-10);
  EXPECT_NEAR(SourceSS(r, 1), within, 1e-10);
  EXPECT_NEAR(EmsCoefficient(r, 0, 0), k00, 1e-12);
  EXPECT_DOUBLE_EQ(EmsCoefficient(r, 0, 1), 1.0);
  EXPECT_DOUBLE_EQ(EmsCoefficient(r, 1, 1), 1.0);
  EXPECT_NEAR(r.varianceComponents[1], within / 9.0, 1e-12);
  EXPECT_NEAR(r.varianceComponents[0], std::max(0.0, (between / 3 - within / 9) / k00), 1e-12);
  EXPECT_NEAR(r.grandMean, mean, 1e-12);
  for (std::size_t c = 0; c < y.size(); ++c) {
    EXPECT_NEAR(cases.residuals[c], y[c] - groupMean[static_cast<int>(g[c]) - 1], 1e-12);
  }
  EXPECT_TRUE(testing_support::NoBlockLocked());
}

TEST(NestedAnalysis, OneCasePerGroupLeavesNoResidualSource) {
  NestedFixture f;
  f.AddNumeric("Y", {4, 7, 1, 9});
  f.AddNumeric("G", {1, 2, 3, 4});
  ASSERT_EQ(f.Create(0, "Y", "G").setUpResult, 1);
  const NestedResults r = f.Results(0);
  const NestedCaseResults cases = f.Cases(0);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(static_cast<std::size_t>(r.sourceCount), 1u) << "the factor is its own error term";
  EXPECT_EQ(r.wideSourceDf[0], 3);
  EXPECT_DOUBLE_EQ(EmsCoefficient(r, 0, 0), 1.0);
  EXPECT_DOUBLE_EQ(r.varianceComponents[0], r.meanSquares[0]);
  EXPECT_EQ(f.record(0).residualsDegenerate(), 1);
  for (double e : cases.residuals) EXPECT_EQ(e, 0.0);
}

TEST(NestedAnalysis, BalancedTwoFactorCoefficientsAreGroupSizes) {
  // a = 3 groups, b = 2 subgroups each, r = 4 cases each; subgroup codes restart per group.
  NestedFixture f;
  std::vector<double> y, a, b;
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 1.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 4; ++k) {
        a.push_back(i);
        b.push_back(j);
        y.push_back(5.0 * i + 2.0 * j + noise(random));
      }
  f.AddNumeric("Y", y);
  f.AddNumeric("A", a);
  f.AddNumeric("B", b);
  ASSERT_EQ(f.Create(0, "Y", "A\nB\n").setUpResult, 1);
  const NestedResults r = f.Results(0);
  ASSERT_EQ(static_cast<std::size_t>(r.sourceCount), 3u);
  EXPECT_EQ(r.wideSourceDf[0], 2);
  EXPECT_EQ(r.wideSourceDf[1], 3);
  EXPECT_EQ(r.wideSourceDf[2], 18);
  EXPECT_NEAR(EmsCoefficient(r, 0, 0), 8.0, 1e-12);
  EXPECT_NEAR(EmsCoefficient(r, 0, 1), 4.0, 1e-12);
  EXPECT_NEAR(EmsCoefficient(r, 1, 1), 4.0, 1e-12);
  EXPECT_EQ(EmsCoefficient(r, 1, 0), 0.0);
  double ssSum = 0;
  for (int s = 0; s < r.sourceCount; ++s) ssSum += SourceSS(r, s);
  EXPECT_NEAR(ssSum, r.totalSS, 1e-9 * r.totalSS);
}

// Expected-mean-square coefficients computed independently as traces of the quadratic forms:
// with Q_i the matrix of source i's sum of squares and Z_j the incidence matrix of factor j,
// k_ij = tr(Q_i Z_j Z_j') / tr(Q_i).
TEST(NestedAnalysis, EmsCoefficientsEqualTracesOfTheQuadraticForms) {
  std::mt19937 random(2024);
  for (int trial = 0; trial < 5; ++trial) {
    NestedFixture f;
    std::vector<double> y, a, b, c;
    std::vector<std::vector<int>> group(3);  // group ids of factor 0, 0-1, 0-1-2 per case
    int ids[3] = {0, 0, 0};
    int aLevels = 2 + static_cast<int>(random() % 3);
    for (int i = 0; i < aLevels; ++i) {
      int bLevels = 1 + static_cast<int>(random() % 3);
      for (int j = 0; j < bLevels; ++j) {
        int cLevels = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < cLevels; ++k) {
          int cases = 1 + static_cast<int>(random() % 3);
          for (int r = 0; r < cases; ++r) {
            a.push_back(i);
            b.push_back(j);
            c.push_back(k);
            y.push_back(std::uniform_real_distribution<double>(0, 10)(random));
            group[0].push_back(ids[0]);
            group[1].push_back(ids[1]);
            group[2].push_back(ids[2]);
          }
          ++ids[2];
        }
        ++ids[1];
      }
      ++ids[0];
    }
    f.AddNumeric("Y", y);
    f.AddNumeric("A", a);
    f.AddNumeric("B", b);
    f.AddNumeric("C", c);
    ASSERT_EQ(f.Create(0, "Y", "A\nB\nC\n").setUpResult, 1);
    const NestedResults r = f.Results(0);
    ASSERT_EQ(r.status, 0);

    const int n = static_cast<int>(y.size());
    // Projection on the group means of a grouping (all cases one group for level -1).
    auto projection = [&](int level, int x, int z) -> double {
      if (level < 0) return 1.0 / n;
      if (group[level][x] != group[level][z]) return 0.0;
      int size = 0;
      for (int w = 0; w < n; ++w) size += group[level][w] == group[level][x];
      return 1.0 / size;
    };
    auto q = [&](int source, int x, int z) -> double {
      double upper = source < 3 ? projection(source, x, z) : (x == z ? 1.0 : 0.0);
      return upper - projection(source - 1, x, z);
    };
    auto incidence = [&](int source, int x, int z) -> double {
      if (source == 3) return x == z ? 1.0 : 0.0;
      return group[source][x] == group[source][z] ? 1.0 : 0.0;
    };
    const int S = r.sourceCount;
    for (int i = 0; i < S; ++i) {
      double df = 0;
      for (int x = 0; x < n; ++x) df += q(i, x, x);
      if (df < 0.5) continue;
      EXPECT_NEAR(df, r.wideSourceDf[i], 1e-9);
      for (int j = i; j < S; ++j) {
        double trace = 0;
        for (int x = 0; x < n; ++x)
          for (int z = 0; z < n; ++z) trace += q(i, x, z) * incidence(j, z, x);
        EXPECT_NEAR(EmsCoefficient(r, i, j), trace / df, 1e-9)
            << "trial " << trial << " row " << i << " source " << j;
      }
    }
  }
}

TEST(NestedAnalysis, ScreeningLeavesOutCasesWithAMissingValue) {
  NestedFixture f;
  const double M = kMissingValue;
  // Case 2 has a blank factor B, case 4 a missing response; case 5 lies between two cases of
  // one common level of B and must not split it.
  f.AddNumeric("Y", {1.0, 2.0, 50.0, 3.0, M, 4.0, 5.0, 6.0});
  f.AddText("A", {"x", "x", "x", "y", "x", "x", "y", "y"});
  f.AddText("B", {"p", "p", "", "q", "p", "p", "q", "r"});
  ASSERT_EQ(f.Create(0, "Y", "A,B").setUpResult, 1);
  const NestedResults r = f.Results(0);
  const NestedCaseResults cases = f.Cases(0);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.usedCases, 6.0);
  EXPECT_NEAR(r.grandMean, (1 + 2 + 3 + 4 + 5 + 6) / 6.0, 1e-12);
  ASSERT_EQ(r.wideLevelCounts.size(), 2u + 3u);
  EXPECT_EQ(LevelLabel(r, 0), "x");
  EXPECT_EQ(r.wideLevelCounts[0], 3);
  EXPECT_EQ(LevelLabel(r, 2), "p");
  EXPECT_EQ(r.wideLevelCounts[2], 3) << "x/p is one level despite the cases left out between";
  EXPECT_EQ(LevelLabel(r, 3), "q");
  EXPECT_EQ(r.wideLevelCounts[3], 2);
  EXPECT_EQ(cases.residuals[2], M);
  EXPECT_EQ(cases.residuals[4], M);
}

// A far value in one level must not cost another level its digits: level a = 2 holds 3, 4, 6
// whatever case 1 holds. Expected values are the closed forms in long double, with f the far
// value: level a = 1 holds f, 2, 5; within a few units in the last place.
TEST(NestedAnalysis, ALevelKeepsItsDigitsBesideAFarValueElsewhere) {
  for (double far : {1e15, 1e17, 1e100}) {
    SCOPED_TRACE(far);
    NestedFixture f;
    f.AddNumeric("Y", {far, 2, 3, 4, 5, 6});
    f.AddNumeric("A", {1, 1, 2, 2, 1, 2});
    ASSERT_EQ(f.Create(0, "Y", "A").setUpResult, 1);
    const NestedResults r = f.Results(0);
    const NestedCaseResults cases = f.Cases(0);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.wideLevelCounts.size(), 2u);
    ASSERT_EQ(static_cast<std::size_t>(r.sourceCount), 2u);
    const long double F = far;
    auto expectClose = [](double actual, long double exact, const char* what) {
      EXPECT_NEAR(actual, static_cast<double>(exact), 1e-15 * std::fabs(static_cast<double>(exact)))
          << what;
    };
    expectClose(r.levelMeans[1], 13.0L / 3.0L, "mean of a = 2");
    expectClose(r.levelSDs[1], std::sqrt(7.0L / 3.0L), "sd of a = 2");
    expectClose(r.levelMeans[0], (F + 7) / 3, "mean of a = 1");
    expectClose(r.levelSDs[0], std::sqrt((6 * F * F - 42 * F + 114) / 18), "sd of a = 1");
    expectClose(r.grandMean, (F + 20) / 6, "grand mean");
    expectClose(SourceSS(r, 0), (F - 6) * (F - 6) / 6, "between levels");
    expectClose(SourceSS(r, 1), (6 * F * F - 42 * F + 114) / 9 + 14.0L / 3, "within levels");
    for (int c : {2, 3, 5}) {
      expectClose(cases.residuals[c], (c == 2 ? 3 : c == 3 ? 4 : 6) - 13.0L / 3, "residual");
    }
  }
}

// A first response near the largest double overflows the sums: a status of its own, not
// infinities and NaNs that pass for results.
TEST(NestedAnalysis, SumsBeyondTheRangeOfDoublesAreRefused) {
  for (double huge : {1e308, -1e308, 1e200}) {
    SCOPED_TRACE(huge);
    NestedFixture f;
    f.AddNumeric("Y", {huge, 1, 2, 3});
    f.AddNumeric("A", {1, 1, 2, 2});
    ASSERT_EQ(f.Create(0, "Y", "A").setUpResult, 1);
    EXPECT_EQ(f.record(0).statusCode(), string_ids::kSumsOverflow);
    const std::string report = f.Render(0, 1);
    EXPECT_NE(report.find(LoadResString(string_ids::kSumsOverflow)), std::string::npos) << report;
    EXPECT_EQ(report.find("Inf"), std::string::npos) << report;
    EXPECT_EQ(report.find("NaN"), std::string::npos) << report;
  }
  // Large values close together are no overflow.
  NestedFixture f;
  f.AddNumeric("Y", {1e150, 1.5e150, 2e150, 3e150});
  f.AddNumeric("A", {1, 1, 2, 2});
  ASSERT_EQ(f.Create(0, "Y", "A").setUpResult, 1);
  EXPECT_EQ(f.record(0).statusCode(), 0);
}

// A used case's residual of exactly -32768 is a residual like any other: the screening, not
// the value, says which cases were used.
TEST(NestedAnalysis, AResidualEqualToTheMissingValueIsStillAResidual) {
  NestedFixture f;
  f.AddNumeric("Y", {0, -65536, 1, 3, 7});
  f.AddNumeric("A", {1, 1, 2, 2, kMissingValue});
  ASSERT_EQ(f.Create(0, "Y", "A").setUpResult, 1);
  const NestedResults r = f.Results(0);
  const NestedCaseResults cases = f.Cases(0);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(cases.residuals, (std::vector<double>{32768, -32768, -1, 1, kMissingValue}));
  EXPECT_EQ(cases.used, (std::vector<char>{1, 1, 1, 1, 0}));
  EXPECT_EQ(f.record(0).residualsDegenerate(), 0);
}

TEST(NestedAnalysis, InnerValuesAreLevelsWithinTheirParent) {
  // B = 1 under both A = 1 and A = 2: two levels of B, one under each parent, in sorted order.
  NestedFixture f;
  f.AddNumeric("Y", {1, 2, 3, 4, 5, 6});
  f.AddNumeric("A", {2, 1, 2, 1, 1, 2});
  f.AddNumeric("B", {1, 1, 1, 1, 3.5, 2});
  ASSERT_EQ(f.Create(0, "Y", "A\nB").setUpResult, 1);
  const NestedResults r = f.Results(0);
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> labels;
  std::vector<int> counts;
  for (std::size_t t = 0; t < r.wideLevelCounts.size(); ++t) {
    labels.push_back(LevelLabel(r, static_cast<int>(t)));
    counts.push_back(static_cast<int>(r.wideLevelCounts[t]));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "1", "3.5", "1", "2"}));
  EXPECT_EQ(counts, (std::vector<int>{3, 3, 2, 1, 2, 1}));
  EXPECT_NEAR(r.levelMeans[2], 3.0, 1e-12);  // cases 1 and 3 (A = 1, B = 1)
  EXPECT_EQ(r.wideSourceDf[1], 2);
}

TEST(NestedAnalysis, LabelsOfNumbersAndLongTexts) {
  NestedFixture f;
  f.AddNumeric("Y", {1, 2, 3, 4, 5});
  f.AddNumeric("N", {3.0, 3.5, -0.0, 1e21, 123456789012.0});
  f.AddText("T", {"a text longer than twenty characters", "b", "c", "d", "e"});
  ASSERT_EQ(f.Create(0, "Y", "N\nT").setUpResult, 1);
  const NestedResults r = f.Results(0);
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> labels;
  for (int i = 0; i < 5; ++i) labels.push_back(LevelLabel(r, i));
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "3", "3.5", "123456789012", "1E+21"}));
  EXPECT_EQ(LevelLabel(r, 5 + 1), "a text longer than t");
}

}  // namespace
