// REML estimates of the nested variance components: unbalanced designs against lme4 (values made
// by tests/nested/reml_lme4.R from tests/data/nested-reml/designs.csv), balanced designs against
// the moment estimates and the closed-form sampling variances of the mean squares, and the
// designs that have no estimates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "modules/nested/level_hierarchy.h"
#include "modules/nested/nested_analysis.h"
#include "modules/nested/nested_reml.h"
#include "modules/nested/variance_components.h"
#include "nested/case_design.h"

namespace {

using Design = nested_testing::CaseDesign;

std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.push_back(std::string());
  return fields;
}

std::string DataFile(const char* name) {
  return std::string(STATMODS_NESTED_REML_DIR) + "/" + name;
}

// designs.csv: design,a,b,c,y with c empty for a two-stage design.
std::map<std::string, Design> ReadDesigns() {
  std::map<std::string, Design> designs;
  std::ifstream file(DataFile("designs.csv"));
  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    const std::vector<std::string> f = SplitCsv(line);
    Design& design = designs[f[0]];
    const std::size_t V = f[3].empty() ? 2 : 3;
    design.factors.resize(V);
    for (std::size_t v = 0; v < V; ++v) design.factors[v].push_back(std::stod(f[1 + v]));
    design.y.push_back(std::stod(f[4]));
  }
  return designs;
}

// lme4_values.csv: design,quantity,value,check with quantity a, b, c, residual or logLik.
std::map<std::string, std::map<std::string, double>> ReadLme4Values() {
  std::map<std::string, std::map<std::string, double>> values;
  std::ifstream file(DataFile("lme4_values.csv"));
  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    const std::vector<std::string> f = SplitCsv(line);
    values[f[0]][f[1]] = std::stod(f[2]);
  }
  return values;
}

std::vector<double> RawMoments(const NestedResults& r) {
  std::vector<double> raw(static_cast<std::size_t>(r.sourceCount));
  EstimateRawVarianceComponents(r.emsCoefficients.data(), r.meanSquares.data(), r.sourceDf.data(),
                                r.sourceCount, raw.data());
  return raw;
}

TEST(NestedReml, UnbalancedDesignsAgreeWithLme4) {
  const std::map<std::string, Design> designs = ReadDesigns();
  const auto expected = ReadLme4Values();
  ASSERT_EQ(designs.size(), 5u);
  ASSERT_EQ(expected.size(), designs.size());
  for (const auto& [name, design] : designs) {
    SCOPED_TRACE(name);
    const NestedResults analysis = design.Analyse();
    ASSERT_EQ(analysis.status, 0);
    const NestedRemlResult reml = EstimateNestedReml(analysis);
    ASSERT_EQ(reml.gap, NestedRemlGap::kNone);
    EXPECT_TRUE(reml.converged);
    const std::map<std::string, double>& lme4 = expected.at(name);
    const std::vector<std::string> sources =
        design.factors.size() == 3 ? std::vector<std::string>{"a", "b", "c", "residual"}
                                   : std::vector<std::string>{"a", "b", "residual"};
    ASSERT_EQ(reml.components.size(), sources.size());
    for (std::size_t s = 0; s < sources.size(); ++s) {
      const double want = lme4.at(sources[s]);
      if (want == 0.0) {
        // On the boundary: exactly 0, and no standard error.
        EXPECT_EQ(reml.components[s], 0.0) << sources[s];
        EXPECT_FALSE(reml.hasStandardError[s]) << sources[s];
      } else {
        EXPECT_NEAR(reml.components[s], want, 1e-6 * want) << sources[s];
        EXPECT_TRUE(reml.hasStandardError[s]) << sources[s];
        EXPECT_GT(reml.standardErrors[s], 0.0) << sources[s];
      }
    }
    EXPECT_NEAR(reml.logLik, lme4.at("logLik"), 1e-9 * std::fabs(lme4.at("logLik")));
  }
}

TEST(NestedReml, NegativeMomentEstimatesAreKeptRawAndReportedAsZero) {
  const std::map<std::string, Design> designs = ReadDesigns();
  for (const char* name : {"negativeToZero", "negativeToSmall"}) {
    SCOPED_TRACE(name);
    const NestedResults analysis = designs.at(name).Analyse();
    const std::vector<double> raw = RawMoments(analysis);
    EXPECT_LT(raw[0], 0.0);
    EXPECT_EQ(analysis.varianceComponents[0], 0.0);
    // The sources inside the negative one are untouched by the clamp.
    for (int s = 1; s < analysis.sourceCount; ++s) {
      EXPECT_DOUBLE_EQ(raw[s], analysis.varianceComponents[s]);
    }
  }
  // Raw A: MS_A minus the inner sources' terms, over A's own coefficient, with nothing clamped.
  const NestedResults r = designs.at("negativeToSmall").Analyse();
  const int S = r.sourceCount;
  auto k = [&r, S](int row, int source) { return r.emsCoefficients[row * S + (S - 1 - source)]; };
  const double sigmaE = r.meanSquares[2];
  const double sigmaB = (r.meanSquares[1] - sigmaE) / k(1, 1);
  EXPECT_NEAR(RawMoments(r)[0], (r.meanSquares[0] - k(0, 1) * sigmaB - sigmaE) / k(0, 0), 1e-12);
}

// Balanced designs with random effects: per stage the number of levels in each enclosing one,
// the last the cases per innermost level.
Design BalancedDesign(const std::vector<int>& sizes, const std::vector<double>& sds,
                      unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 1.0);
  Design design;
  const std::size_t V = sizes.size() - 1;
  design.factors.resize(V);
  std::vector<int> path(V);
  auto walk = [&](auto&& self, std::size_t depth, double effect) -> void {
    for (int n = 0; n < sizes[depth]; ++n) {
      if (depth == V) {
        for (std::size_t v = 0; v < V; ++v) design.factors[v].push_back(path[v]);
        design.y.push_back(effect + noise(random));
      } else {
        path[depth] = n;
        self(self, depth + 1, effect + sds[depth] * noise(random));
      }
    }
  };
  walk(walk, 0, 20.0);
  return design;
}

TEST(NestedReml, BalancedDesignsGiveTheMomentEstimatesAndTheirSamplingVariances) {
  struct Case {
    std::vector<int> sizes;
    std::vector<double> sds;
  };
  const Case cases[] = {
      {{6, 4, 3}, {3.0, 1.5}},
      {{5, 3, 2, 4}, {2.0, 1.5, 1.0}},
      {{8, 2}, {2.5}},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(::testing::Message() << c.sizes.size() - 1 << " stages, seed " << seed);
      const NestedResults r = BalancedDesign(c.sizes, c.sds, seed).Analyse();
      ASSERT_EQ(r.status, 0);
      const std::vector<double> raw = RawMoments(r);
      bool positive = true;
      for (double value : raw) positive = positive && value > 0.0;
      if (!positive) continue;  // the fact holds for positive moment estimates only
      const NestedRemlResult reml = EstimateNestedReml(r);
      ASSERT_EQ(reml.gap, NestedRemlGap::kNone);
      ASSERT_TRUE(reml.converged);
      const int S = r.sourceCount;
      // sigma^2_i = sum over j >= i of c_ij MS_j, with c from the inverse of the triangular EMS
      // matrix; Var(MS_j) = 2 MS_j^2 / df_j (Searle, Casella and McCulloch 1992, section 4.5).
      std::vector<double> inverse(static_cast<std::size_t>(S) * S, 0.0);
      auto k = [&r, S](int row, int source) {
        return r.emsCoefficients[row * S + (S - 1 - source)];
      };
      for (int j = S - 1; j >= 0; --j) {
        inverse[j * S + j] = 1.0 / k(j, j);
        for (int i = j - 1; i >= 0; --i) {
          double sum = 0.0;
          for (int m = i + 1; m <= j; ++m) sum += k(i, m) * inverse[m * S + j];
          inverse[i * S + j] = -sum / k(i, i);
        }
      }
      for (int i = 0; i < S; ++i) {
        EXPECT_NEAR(reml.components[i], raw[i], 1e-8 * raw[i]) << "source " << i;
        double variance = 0.0;
        for (int j = i; j < S; ++j) {
          const double term = inverse[i * S + j] * r.meanSquares[j];
          variance += 2.0 * term * term / r.sourceDf[j];
        }
        ASSERT_TRUE(reml.hasStandardError[i]);
        EXPECT_NEAR(reml.standardErrors[i], std::sqrt(variance), 1e-6 * std::sqrt(variance))
            << "source " << i;
      }
    }
  }
}

TEST(NestedReml, DesignsWithoutEstimatesSayWhy) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> factors;
    std::vector<double> y;
    NestedRemlGap gap;
  };
  const Case cases[] = {
      {"one outermost level",
       {{1, 1, 1, 1}, {1, 1, 2, 2}},
       {1, 2, 4, 3},
       NestedRemlGap::kFewerThanTwoTopLevels},
      {"each A holds one B",
       {{1, 1, 2, 2, 3, 3}, {1, 1, 1, 1, 1, 1}},
       {1, 2, 4, 3, 7, 5},
       NestedRemlGap::kSourceWithoutDf},
      {"one factor, one case per level",
       {{1, 2, 3, 4}},
       {1, 2, 4, 3},
       NestedRemlGap::kNoResidualDf},
      {"no variation within B",
       {{1, 1, 1, 1, 2, 2, 2, 2}, {1, 1, 2, 2, 1, 1, 2, 2}},
       {1, 1, 2, 2, 4, 4, 3, 3},
       NestedRemlGap::kNoWithinVariation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design design;
    design.factors = c.factors;
    design.y = c.y;
    const NestedResults r = design.Analyse();
    ASSERT_EQ(r.status, 0);
    const NestedRemlResult reml = EstimateNestedReml(r);
    EXPECT_EQ(reml.gap, c.gap);
    EXPECT_TRUE(reml.components.empty());
    EXPECT_NE(std::string(NestedRemlGapText(reml.gap)), "");
  }
  // Arrays that do not describe a design: a parent outside the enclosing factor, a cell without
  // cases, residual degrees of freedom that are not the cases less the cells.
  const int totals[] = {2, 4};
  const int parents[] = {-1, -1, 0, 0, 1, 1};
  const int badParents[] = {-1, -1, 0, 0, 1, 3};
  const std::int32_t counts[] = {4, 4, 2, 2, 2, 2};
  const std::int32_t badCounts[] = {4, 4, 2, 2, 2, 0};
  const double means[] = {0, 0, 1.0, 2.0, 3.5, 5.0};
  EXPECT_EQ(EstimateNestedReml(2, totals, parents, counts, means, 1.5, 4.0).gap,
            NestedRemlGap::kNone);
  EXPECT_EQ(EstimateNestedReml(2, totals, badParents, counts, means, 1.5, 4.0).gap,
            NestedRemlGap::kBadInput);
  EXPECT_EQ(EstimateNestedReml(2, totals, parents, badCounts, means, 1.5, 4.0).gap,
            NestedRemlGap::kBadInput);
  EXPECT_EQ(EstimateNestedReml(2, totals, parents, counts, means, 1.5, 3.0).gap,
            NestedRemlGap::kBadInput);
}

}  // namespace
