// The F tests of the factor sources: balanced designs against the ratio of adjacent mean
// squares, unbalanced ones against the expected mean squares, p-values against Boost.Math.
#include <gtest/gtest.h>

#include <boost/math/distributions/fisher_f.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "modules/nested/nested_analysis.h"
#include "modules/nested/source_tests.h"
#include "nested/case_design.h"

namespace {

using Design = nested_testing::CaseDesign;

// Random effects at every stage; sizes[v] gives, for the levels of factor v (or the cases under
// the innermost levels), how many each enclosing level holds, cycling through the list.
Design RandomDesign(const std::vector<std::vector<int>>& sizes, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 1.0);
  Design design;
  const std::size_t V = sizes.size() - 1;
  design.factors.resize(V);
  std::vector<int> path(V);
  std::vector<std::size_t> turn(sizes.size(), 0);
  // Depth-first over the levels, each with its own effect.
  auto walk = [&](auto&& self, std::size_t depth, double effect) -> void {
    const std::vector<int>& counts = sizes[depth];
    const int count = counts[turn[depth]++ % counts.size()];
    for (int n = 0; n < count; ++n) {
      if (depth == V) {
        for (std::size_t v = 0; v < V; ++v) design.factors[v].push_back(path[v]);
        design.y.push_back(effect + noise(random));
      } else {
        path[depth] = n;
        self(self, depth + 1, effect + (2.0 - 0.5 * depth) * noise(random));
      }
    }
  };
  walk(walk, 0, 50.0);
  return design;
}

double Ems(const NestedResults& r, int row, int component) {
  const int S = r.sourceCount;
  return r.emsCoefficients[row * S + (S - 1 - component)];
}

// The accuracy FCdf documents for its quadrature: poorer where a degree of freedom lies between 1
// and 2 and the density is singular at 0.
double FCdfAccuracy(double a, double b) {
  auto singular = [](double df) { return df > 1.0 && df < 2.0; };
  return singular(a) || singular(b) ? 1.5e-3 : 1.2e-5;
}

double UpperTail(double f, double a, double b) {
  return boost::math::cdf(boost::math::complement(boost::math::fisher_f_distribution<>(a, b), f));
}

TEST(SourceTests, BalancedDesignsTestEachSourceAgainstTheNextMeanSquare) {
  const std::vector<std::vector<std::vector<int>>> designs = {
      {{5}, {3}},                 // one factor
      {{4}, {3}, {2}},            // two
      {{3}, {2}, {4}, {3}},       // three
      {{2}, {3}, {2}, {2}, {5}},  // four
      {{6}, {1}},                 // one factor, one case each: nothing beneath it
  };
  for (std::size_t d = 0; d < designs.size(); ++d) {
    SCOPED_TRACE(d);
    NestedResults r = RandomDesign(designs[d], 11 + d).Analyse();
    ASSERT_EQ(r.status, 0);
    const std::vector<SourceTest> tests = TestsOf(r);
    const int V = static_cast<int>(designs[d].size()) - 1;
    ASSERT_EQ(static_cast<int>(tests.size()), V);
    for (int i = 0; i < V; ++i) {
      SCOPED_TRACE(i);
      const SourceTest& t = tests[i];
      if (i + 1 == r.sourceCount) {
        EXPECT_EQ(t.gap, SourceTestGap::kNoInnerSource);
        continue;
      }
      ASSERT_EQ(t.gap, SourceTestGap::kNone);
      for (int k = 0; k < r.sourceCount; ++k) EXPECT_EQ(t.coefficients[k], k == i + 1 ? 1.0 : 0.0);
      EXPECT_EQ(t.numeratorMs, r.meanSquares[i]);
      EXPECT_EQ(t.numeratorDf, r.sourceDf[i]);
      EXPECT_EQ(t.denominatorMs, r.meanSquares[i + 1]);
      EXPECT_EQ(t.denominatorDf, r.sourceDf[i + 1]);
      EXPECT_EQ(t.f, r.meanSquares[i] / r.meanSquares[i + 1]);
      const double p = UpperTail(t.f, r.sourceDf[i], r.sourceDf[i + 1]);
      EXPECT_NEAR(t.p, p, FCdfAccuracy(t.numeratorDf, t.denominatorDf)) << t.f;
    }
  }
}

TEST(SourceTests, UnbalancedDenominatorsMatchTheExpectedMeanSquares) {
  const std::vector<std::vector<std::vector<int>>> designs = {
      {{4}, {2, 3, 1}, {3, 1, 4, 2, 2}},
      {{3}, {2, 4}, {1, 3, 2}, {2, 5, 1, 3}},
      {{5}, {3, 1, 2}, {2, 2, 1, 4}, {3, 2}, {1, 2, 4}},
  };
  for (std::size_t d = 0; d < designs.size(); ++d) {
    SCOPED_TRACE(d);
    NestedResults r = RandomDesign(designs[d], 101 + d).Analyse();
    ASSERT_EQ(r.status, 0);
    const int S = r.sourceCount;
    const std::vector<SourceTest> tests = TestsOf(r);
    for (const SourceTest& t : tests) {
      const int i = t.source;
      SCOPED_TRACE(i);
      ASSERT_EQ(t.gap, SourceTestGap::kNone);
      // Under the hypothesis, the numerator's expectation is its row without its own component.
      for (int j = 0; j < S; ++j) {
        double expected = 0.0;
        for (int k = 0; k < S; ++k) expected += t.coefficients[k] * Ems(r, k, j);
        const double wanted = j > i ? Ems(r, i, j) : 0.0;
        EXPECT_NEAR(expected, wanted, 1e-12 * std::max(1.0, std::fabs(wanted))) << j;
      }
      for (int k = 0; k <= i; ++k) EXPECT_EQ(t.coefficients[k], 0.0);
      double ms = 0.0, spread = 0.0;
      for (int k = i + 1; k < S; ++k) {
        ms += t.coefficients[k] * r.meanSquares[k];
        spread += std::pow(t.coefficients[k] * r.meanSquares[k], 2) / r.sourceDf[k];
      }
      EXPECT_NEAR(t.denominatorMs, ms, 1e-12 * std::fabs(ms));
      EXPECT_NEAR(t.denominatorDf, ms * ms / spread, 1e-12 * ms * ms / spread);
      EXPECT_NEAR(t.f, r.meanSquares[i] / ms, 1e-12 * t.f);
      const double p = UpperTail(t.f, t.numeratorDf, t.denominatorDf);
      EXPECT_NEAR(t.p, p, FCdfAccuracy(t.numeratorDf, t.denominatorDf)) << t.f;
    }
  }
}

TEST(SourceTests, ASourceWithoutDegreesOfFreedomLeavesItsOuterSourceUntestable) {
  // Every A level holds one B level: B has no degrees of freedom, and B's component enters A's
  // expectation as A's own does, which no inner mean square can match.
  Design design = RandomDesign({{4}, {1}, {3}, {2}}, 5);
  NestedResults r = design.Analyse();
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.sourceDf[1], 0);
  const std::vector<SourceTest> tests = TestsOf(r);
  ASSERT_EQ(tests.size(), 3u);
  EXPECT_EQ(tests[0].gap, SourceTestGap::kNoMatchingCombination);
  EXPECT_EQ(tests[1].gap, SourceTestGap::kNoDegreesOfFreedom);
  EXPECT_EQ(tests[2].gap, SourceTestGap::kNone);
  EXPECT_EQ(tests[2].denominatorMs, r.meanSquares[3]);
}

TEST(SourceTests, ADenominatorThatIsNotUsableGivesNoTest) {
  // One factor over one further source and the residual, expectations (by component A, B, e)
  // 3, 4, 1 and 0, 2, 1: the denominator is 2 MS_B - MS_e.
  const std::vector<double> ems = {1, 4, 3, 1, 2, 0, 1, 0, 0};  // columns innermost first
  struct Case {
    double msB, msE;
    int dfB, dfE;
    SourceTestGap gap;
  };
  const Case cases[] = {
      {1.0, 3.0, 3, 20, SourceTestGap::kDenominatorNotPositive},
      {1.0, 2.0, 3, 20, SourceTestGap::kDenominatorNotPositive},  // exactly 0
      {1.0, 1.9, 1, 1, SourceTestGap::kDenominatorDfBelowOne},
      {10.0, 1.0, 3, 20, SourceTestGap::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msE);
    const double ms[] = {30.0, c.msB, c.msE};
    const std::int32_t df[] = {4, c.dfB, c.dfE};
    const std::vector<SourceTest> tests = ComputeSourceTests(ms, df, ems.data(), 3, 2);
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].gap, c.gap);
    EXPECT_EQ(tests[0].coefficients, (std::vector<double>{0, 2, -1}));
    if (c.gap == SourceTestGap::kNone) {
      const double denominator = 2 * c.msB - c.msE;
      const double dfDen =
          denominator * denominator / (4 * c.msB * c.msB / c.dfB + c.msE * c.msE / c.dfE);
      EXPECT_DOUBLE_EQ(tests[0].denominatorDf, dfDen);
      EXPECT_DOUBLE_EQ(tests[0].f, 30.0 / denominator);
      const double p = UpperTail(30.0 / denominator, 4, dfDen);
      EXPECT_NEAR(tests[0].p, p, FCdfAccuracy(4, dfDen));
    } else {
      EXPECT_EQ(tests[0].f, 0.0);
      EXPECT_EQ(tests[0].p, 0.0);
    }
  }
}

}  // namespace
