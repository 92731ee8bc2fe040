// The nested analysis of a few hundred thousand cases on one thread and on several: every
// result and every per-case array the same, bit for bit; the level codes, the case order and
// the level sums those of an independent computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/missing_value.h"
#include "modules/nested/nested_analysis.h"
#include "modules/nested/string_ids.h"

namespace {

// A design of numeric or text factors (text factors hold the numbers as zero-padded texts).
struct Design {
  std::string name;
  std::vector<double> y;
  std::vector<std::vector<double>> factors;
  bool text = false;
};

constexpr int kTextWidth = 8;

// The analysis of a design on `threads` threads, and its per-case arrays.
struct Analysis {
  NestedResults results;
  std::vector<std::int32_t> included, order;
  std::vector<double> residuals;
  std::vector<std::vector<std::uint16_t>> codes;
};

Analysis Analyse(const Design& design, unsigned threads) {
  const std::size_t n = design.y.size();
  std::vector<std::vector<char>> texts(design.factors.size());
  NestedInput input;
  input.caseCount = n;
  input.response = design.y.data();
  input.threads = threads;
  for (std::size_t v = 0; v < design.factors.size(); ++v) {
    FactorValues factor;
    if (design.text) {
      texts[v].assign(n * kTextWidth, '\0');
      for (std::size_t i = 0; i < n; ++i) {
        const double value = design.factors[v][i];
        if (value != kMissingValue) {
          std::snprintf(texts[v].data() + i * kTextWidth, kTextWidth, "L%05d",
                        static_cast<int>(value));
        }
      }
      factor.kind = 'C';
      factor.textWidth = kTextWidth;
      factor.texts = texts[v].data();
    } else {
      factor.numbers = design.factors[v].data();
    }
    input.factors.push_back(factor);
  }
  Analysis run;
  run.included.assign(n, 7);
  run.order.assign(n, -1);
  run.residuals.assign(n, 1.5);
  run.codes.assign(design.factors.size(), std::vector<std::uint16_t>(n, 7));
  NestedCaseArrays cases;
  cases.included = run.included.data();
  cases.sortOrder = run.order.data();
  cases.residuals = run.residuals.data();
  for (std::vector<std::uint16_t>& c : run.codes) cases.levelCodes.push_back(c.data());
  run.results = ComputeNestedAnalysis(input, cases);
  return run;
}

// Doubles equal bit for bit (a NaN equal to itself, 0.0 told from -0.0).
::testing::AssertionResult SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0) {
      return ::testing::AssertionFailure() << "entry " << i << ": " << a[i] << " against " << b[i];
    }
  }
  return ::testing::AssertionSuccess();
}

void ExpectSameRun(const Analysis& one, const Analysis& other, const std::string& where) {
  const NestedResults& a = one.results;
  const NestedResults& b = other.results;
  EXPECT_EQ(a.status, b.status) << where;
  EXPECT_EQ(a.failedFactor, b.failedFactor) << where;
  EXPECT_EQ(a.usedCases, b.usedCases) << where;
  EXPECT_TRUE(SameBits({a.grandMean, a.totalSS, a.dominantPercent},
                       {b.grandMean, b.totalSS, b.dominantPercent}))
      << where;
  EXPECT_EQ(a.levelTotals, b.levelTotals) << where;
  EXPECT_EQ(a.levelLabels, b.levelLabels) << where;
  EXPECT_EQ(a.levelFirstCases, b.levelFirstCases) << where;
  EXPECT_EQ(a.levelCounts, b.levelCounts) << where;
  EXPECT_TRUE(SameBits(a.levelMeans, b.levelMeans)) << where << " means";
  EXPECT_TRUE(SameBits(a.levelSDs, b.levelSDs)) << where << " sds";
  EXPECT_EQ(a.sourceCount, b.sourceCount) << where;
  EXPECT_TRUE(SameBits(a.meanSquares, b.meanSquares)) << where << " mean squares";
  EXPECT_EQ(a.sourceDf, b.sourceDf) << where;
  EXPECT_TRUE(SameBits(a.emsCoefficients, b.emsCoefficients)) << where << " coefficients";
  EXPECT_TRUE(SameBits(a.varianceComponents, b.varianceComponents)) << where << " components";
  EXPECT_EQ(a.dominantSource, b.dominantSource) << where;
  EXPECT_EQ(a.residualsDegenerate, b.residualsDegenerate) << where;
  EXPECT_EQ(one.included, other.included) << where;
  EXPECT_EQ(one.order, other.order) << where;
  EXPECT_EQ(one.codes, other.codes) << where;
  EXPECT_TRUE(SameBits(one.residuals, other.residuals)) << where << " residuals";
}

// An unbalanced three-factor design far from zero, with missing values, 0.0 beside -0.0 and a
// NaN among the outer factor's values; sorted by the factors, or in random order.
Design RandomDesign(std::size_t n, bool sorted, bool text) {
  std::mt19937_64 random(20240601);
  std::normal_distribution<double> noise(0.0, 1.0);
  Design design;
  design.name = std::string(sorted ? "sorted" : "random") + (text ? " text" : " numeric");
  design.text = text;
  design.factors.assign(3, std::vector<double>(n));
  std::vector<std::tuple<double, double, double>> cells(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Few cases in the last levels of each factor, so that ranges meet them in different orders.
    const double a = static_cast<double>(random() % 7 == 0 ? random() % 40 : random() % 12);
    cells[i] = {a, static_cast<double>(random() % 9), static_cast<double>(random() % 4)};
  }
  if (sorted) std::sort(cells.begin(), cells.end());
  for (std::size_t i = 0; i < n; ++i) {
    double a = std::get<0>(cells[i]);
    const double b = std::get<1>(cells[i]);
    const double c = std::get<2>(cells[i]);
    design.y.push_back(1.0e6 + 3.0 * a + 0.5 * b + 0.25 * c + noise(random));
    if (!text && a == 0.0 && i % 2 == 1) a = -0.0;
    if (!text && a == 39.0) a = std::nan("");
    design.factors[0][i] = a;
    design.factors[1][i] = b;
    design.factors[2][i] = c;
  }
  for (std::size_t i = 5; i < n; i += 997) design.y[i] = kMissingValue;
  for (std::size_t i = 11; i < n; i += 1409) design.factors[1 + i % 2][i] = kMissingValue;
  return design;
}

TEST(NestedThreads, ResultsAreTheSameOnAnyNumberOfThreads) {
  const std::size_t n = 5 * 65536 + 4321;  // six ranges, the last a short one
  for (const Design& design : {RandomDesign(n, false, false), RandomDesign(n, true, false),
                               RandomDesign(n, false, true)}) {
    const Analysis one = Analyse(design, 1);
    ASSERT_EQ(one.results.status, 0) << design.name;
    for (unsigned threads : {2u, 3u, 15u}) {
      ExpectSameRun(one, Analyse(design, threads),
                    design.name + " on " + std::to_string(threads) + " threads");
    }
  }
}

// Values compared as the analysis compares them: NaN after every number, -0.0 equal to 0.0.
double Comparable(double value) {
  return std::isnan(value) ? 1e300 : value == 0.0 ? 0.0 : value;
}

TEST(NestedThreads, CodesOrderAndSumsAreThoseOfAnIndependentComputation) {
  const Design design = RandomDesign(3 * 65536 + 17, false, false);
  const Analysis run = Analyse(design, 4);
  ASSERT_EQ(run.results.status, 0);
  const std::size_t n = design.y.size();
  // The innermost cells in sorted order, with their cases in case order.
  std::map<std::tuple<double, double, double>, std::vector<std::size_t>> cells;
  for (std::size_t i = 0; i < n; ++i) {
    bool used = design.y[i] != kMissingValue;
    for (const std::vector<double>& factor : design.factors)
      used = used && factor[i] != kMissingValue;
    EXPECT_EQ(run.included[i], used ? 1 : 0) << i;
    if (!used) continue;
    cells[{Comparable(design.factors[0][i]), design.factors[1][i], design.factors[2][i]}].push_back(
        i);
  }
  const int innermostOffset = run.results.levelTotals[0] + run.results.levelTotals[1];
  ASSERT_EQ(run.results.levelTotals[2], static_cast<int>(cells.size()));
  std::size_t position = 0;
  int code = 0;
  for (const auto& cell : cells) {
    long double sum = 0.0L;
    for (std::size_t i : cell.second) {
      EXPECT_EQ(run.codes[2][i], code) << i;
      EXPECT_EQ(run.order[position++], static_cast<std::int32_t>(i));
      sum += design.y[i];
    }
    const long double mean = sum / cell.second.size();
    long double ss = 0.0L;
    for (std::size_t i : cell.second) {
      ss += (design.y[i] - mean) * (design.y[i] - mean);
      EXPECT_NEAR(run.residuals[i], static_cast<double>(design.y[i] - mean), 1e-9) << i;
    }
    const int t = innermostOffset + code;
    EXPECT_EQ(run.results.levelCounts[t], static_cast<std::int32_t>(cell.second.size()));
    EXPECT_EQ(run.results.levelFirstCases[t], static_cast<std::int32_t>(cell.second.front()));
    EXPECT_NEAR(run.results.levelMeans[t], static_cast<double>(mean), 1e-9);
    const double sd = cell.second.size() > 1
                          ? std::sqrt(static_cast<double>(ss) / (cell.second.size() - 1))
                          : 0.0;
    EXPECT_NEAR(run.results.levelSDs[t], sd, 1e-9 * (1.0 + sd));
    ++code;
  }
  // The cases left out come last, in their own order.
  for (std::size_t i = 0; i < n; ++i) {
    if (run.included[i] == 0) {
      EXPECT_EQ(run.order[position++], static_cast<std::int32_t>(i));
    }
  }
  EXPECT_EQ(position, n);
}

TEST(NestedThreads, TooManyLevelsAreFoundOnAnyNumberOfThreads) {
  // 40000 distinct values of the inner factor, spread over every range.
  Design design;
  const std::size_t n = 4 * 65536;
  design.factors.assign(2, std::vector<double>(n));
  for (std::size_t i = 0; i < n; ++i) {
    design.y.push_back(static_cast<double>(i % 13));
    design.factors[0][i] = static_cast<double>(i % 3);
    design.factors[1][i] = static_cast<double>((i * 7919) % 40000);
  }
  for (unsigned threads : {1u, 2u, 15u}) {
    const Analysis run = Analyse(design, threads);
    EXPECT_EQ(run.results.status, string_ids::kTooManyLevels) << threads;
    EXPECT_EQ(run.results.failedFactor, 1) << threads;
  }
}

}  // namespace
