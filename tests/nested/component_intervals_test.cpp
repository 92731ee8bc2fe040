// Confidence intervals of the variance components: a textbook's worked example, an unbalanced
// three-stage design against values computed independently in R
// (component_intervals_reference.R beside this file), and the components that get no interval.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "modules/nested/component_intervals.h"
#include "modules/nested/nested_analysis.h"

namespace {

// The quantiles of integral degrees of freedom carry a relative error of about 1e-10 (their
// search's tolerance); the limits divide by them.
constexpr double kQuantileAccuracy = 1e-8;
// Satterthwaite's degrees of freedom are fractional, where ChiSquareCdf's sums err by up to 4e-6
// in the probability (chi_square.h), which moves the quantile by a few parts in 1e7.
constexpr double kFractionalDfAccuracy = 2e-6;

void ExpectLimits(const ComponentInterval& interval, double lower, double upper, double tolerance) {
  EXPECT_NEAR(interval.lower, lower, tolerance * std::fabs(lower)) << "lower";
  EXPECT_NEAR(interval.upper, upper, tolerance * std::fabs(upper)) << "upper";
}

// Milliken and Johnson, Analysis of Messy Data, Vol. 1: Designed Experiments, 2nd ed., Chapman &
// Hall/CRC, 2009, chapter 20, Example 20.5 (five workers drawn at random, three observations
// each) and its continuation in section 20.2, which works the intervals of the one-fold nested
// design from its mean squares Q1 = 32.0 (4 df) and Q2 = 1.6 (10 df): the exact 95 % interval of
// the residual variance 0.78113 .. 4.92767, and the modified large-sample interval of the
// workers' component (Q1 - Q2 - sqrt(VL)) / 3 .. (Q1 - Q2 + sqrt(VU)) / 3 with G12 = -0.11208
// and VL = 426.129, lower limit 3.25237: checked to the digits printed. The book's upper limit,
// 87.2449, comes from its H12 = -8.15882, which its own formula with its printed F points
// (F = 0.11307 and the chi-square points) does not give: they give H12 = -1.3149, VU = 53866.1
// and 87.4969, the value of the R script beside this file.
TEST(ComponentIntervals, BalancedTwoStageDesignGivesTheTextbooksIntervals) {
  const double ms[] = {32.0, 1.6};
  const std::int32_t df[] = {4, 10};
  const double ems[] = {1, 3, 1, 0};  // rows by source, columns innermost component first
  const std::vector<ComponentInterval> intervals = ComputeComponentIntervals(ms, df, ems, 2, 0.95);
  ASSERT_EQ(intervals.size(), 2u);
  const ComponentInterval& workers = intervals[0];
  const ComponentInterval& residual = intervals[1];
  ASSERT_EQ(workers.gap, IntervalGap::kNone);
  EXPECT_EQ(workers.method, IntervalMethod::kModifiedLargeSample);
  EXPECT_DOUBLE_EQ(workers.estimate, (32.0 - 1.6) / 3.0);
  EXPECT_EQ(workers.coefficients, (std::vector<double>{1.0 / 3.0, -1.0 / 3.0}));
  EXPECT_NEAR(workers.lower, 3.25237, 5e-6);
  EXPECT_NEAR(std::pow(30.4 - 3.0 * workers.lower, 2), 426.129, 5e-4);
  EXPECT_NEAR(workers.upper, 87.496917372555686, kQuantileAccuracy * 87.5);
  EXPECT_FALSE(workers.lowerTruncated);

  ASSERT_EQ(residual.gap, IntervalGap::kNone);
  EXPECT_EQ(residual.method, IntervalMethod::kExactChiSquare);
  EXPECT_EQ(residual.df, 10.0);
  EXPECT_EQ(residual.estimate, 1.6);
  EXPECT_NEAR(residual.lower, 0.78113, 5e-6);
  EXPECT_NEAR(residual.upper, 4.92767, 5e-6);
  EXPECT_EQ(residual.level, 0.95);

  // Mean squares of workers below the F point bring the lower limit below 0: it is set to 0 and
  // says so. An estimate below 0 still has its interval.
  const double close[] = {1.2, 1.6};
  const ComponentInterval below = ComputeComponentIntervals(close, df, ems, 2, 0.95)[0];
  ASSERT_EQ(below.gap, IntervalGap::kNone);
  EXPECT_LT(below.estimate, 0.0);
  EXPECT_TRUE(below.lowerTruncated);
  EXPECT_EQ(below.lower, 0.0);
  EXPECT_FALSE(below.upperTruncated);
  EXPECT_GT(below.upper, 0.0);
}

// Sources A, B within A and the residual, with unequal numbers at both stages; the values of the
// R script beside this file, which forms the expectations from traces of quadratic forms rather
// than from the level counts.
TEST(ComponentIntervals, UnbalancedThreeStageDesignMatchesAnIndependentComputation) {
  std::vector<double> a = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4};
  std::vector<double> b = {1, 1, 2, 2, 2, 1, 2, 2, 2, 2, 3, 3, 1, 1, 1, 2, 2, 1, 2, 2, 2, 3, 3};
  std::vector<double> y = {55,   55.3, 54.9, 56.6, 55.8, 53,   55.5, 53.5, 55.1, 53.6, 49.3, 49.6,
                           54.5, 55.1, 52.4, 54.4, 55,   50.5, 51.6, 51,   50.8, 50.8, 52.4};
  NestedInput input;
  input.caseCount = y.size();
  input.response = y.data();
  for (const std::vector<double>* values : {&a, &b}) {
    FactorValues factor;
    factor.numbers = values->data();
    input.factors.push_back(factor);
  }
  std::vector<std::int32_t> included(y.size()), order(y.size());
  std::vector<double> residuals(y.size());
  std::vector<std::vector<std::uint16_t>> codes(2, std::vector<std::uint16_t>(y.size()));
  NestedCaseArrays cases;
  cases.included = included.data();
  cases.sortOrder = order.data();
  cases.residuals = residuals.data();
  for (std::vector<std::uint16_t>& c : codes) cases.levelCodes.push_back(c.data());
  NestedResults r = ComputeNestedAnalysis(input, cases);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.sourceCount, 3);

  struct Case {
    double level;
    double dfA, lowerA, upperA;  // Satterthwaite
    double lowerB, upperB;       // modified large-sample
    double lowerE, upperE;       // exact chi-square
  };
  const Case levels[] = {
      {0.95, 1.1139308749671493, 0.44720229572434383, 1105.5069323252037, 0.677863154000655,
       13.169148110861816, 0.42492728123013818, 2.0984940872085707},
      {0.90, 1.1139308749671493, 0.57876020023728891, 317.93248023449468, 0.88620604481136822,
       9.8684765384990207, 0, 0},
      {0.5, 0, 0, 0, 0, 0, 0.65758852630217923, 1.1303107069839102},
      {0.999, 0, 0, 0, 0, 0, 0.28814334042061557, 4.5599002388519496},
  };
  for (const Case& c : levels) {
    SCOPED_TRACE(c.level);
    SetIntervalLevel(r, c.level);
    const std::vector<ComponentInterval>& intervals = IntervalsOf(r);
    ASSERT_EQ(intervals.size(), 3u);
    for (const ComponentInterval& interval : intervals) {
      ASSERT_EQ(interval.gap, IntervalGap::kNone) << interval.source;
    }
    const ComponentInterval& A = intervals[0];
    const ComponentInterval& B = intervals[1];
    const ComponentInterval& E = intervals[2];
    EXPECT_EQ(A.method, IntervalMethod::kSatterthwaite);
    EXPECT_EQ(B.method, IntervalMethod::kModifiedLargeSample);
    EXPECT_EQ(E.method, IntervalMethod::kExactChiSquare);
    const double estimatorA[] = {0.17512690355329952, -0.22142294850565977, 0.046296044952360262};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(A.coefficients[k], estimatorA[k], 1e-12) << k;
    EXPECT_NEAR(B.coefficients[1], 0.48128342245989303, 1e-12);
    EXPECT_NEAR(B.coefficients[2], -0.48128342245989303, 1e-12);
    if (c.dfA != 0) {
      EXPECT_NEAR(A.df, c.dfA, 1e-12 * c.dfA);
      ExpectLimits(A, c.lowerA, c.upperA, kFractionalDfAccuracy);
      ExpectLimits(B, c.lowerB, c.upperB, kQuantileAccuracy);
      EXPECT_FALSE(A.lowerTruncated || B.lowerTruncated);
    }
    if (c.lowerE != 0) ExpectLimits(E, c.lowerE, c.upperE, kQuantileAccuracy);
    EXPECT_EQ(E.df, 13.0);
  }
}

TEST(ComponentIntervals, AllPositiveCombinationGetsGraybillAndWangsInterval) {
  // A made-up expectation in which the estimator of the first component is 0.5 MS_0 + 0.25 MS_1.
  const double ms[] = {12.0, 3.0};
  const std::int32_t df[] = {4, 9};
  const double ems[] = {-0.5, 2.0, 1.0, 0.0};
  const ComponentInterval interval = ComputeComponentIntervals(ms, df, ems, 2, 0.95)[0];
  ASSERT_EQ(interval.gap, IntervalGap::kNone);
  EXPECT_EQ(interval.method, IntervalMethod::kModifiedLargeSample);
  EXPECT_EQ(interval.coefficients, (std::vector<double>{0.5, 0.25}));
  ExpectLimits(interval, 2.8835169399922078, 50.329068860329357, kQuantileAccuracy);
}

TEST(ComponentIntervals, ComponentsWithoutAnIntervalSayWhy) {
  // Expectations (components A, B, e) 3, 4, 1 / 0, 2, 1 / 0, 0, 1: A's estimator is
  // (MS_A - 2 MS_B + MS_e) / 3, three terms, so Satterthwaite's interval, which needs an
  // estimate above 0.
  const double ems[] = {1, 4, 3, 1, 2, 0, 1, 0, 0};
  struct Case {
    const char* what;
    double msA;
    std::int32_t dfB;
    double level;
    IntervalGap gapA, gapB, gapE;
  };
  const Case cases[] = {
      {"estimate below 0", 5.0, 6, 0.95, IntervalGap::kEstimateNotPositive, IntervalGap::kNone,
       IntervalGap::kNone},
      {"estimate 0", 7.0, 6, 0.95, IntervalGap::kEstimateNotPositive, IntervalGap::kNone,
       IntervalGap::kNone},
      {"estimate above 0", 30.0, 6, 0.95, IntervalGap::kNone, IntervalGap::kNone,
       IntervalGap::kNone},
      {"B without degrees of freedom", 30.0, 0, 0.95, IntervalGap::kNoMatchingCombination,
       IntervalGap::kNoDegreesOfFreedom, IntervalGap::kNone},
      {"level 1", 30.0, 6, 1.0, IntervalGap::kLevelOutOfRange, IntervalGap::kLevelOutOfRange,
       IntervalGap::kLevelOutOfRange},
      {"level 0", 30.0, 6, 0.0, IntervalGap::kLevelOutOfRange, IntervalGap::kLevelOutOfRange,
       IntervalGap::kLevelOutOfRange},
      {"level NaN", 30.0, 6, std::nan(""), IntervalGap::kLevelOutOfRange,
       IntervalGap::kLevelOutOfRange, IntervalGap::kLevelOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double ms[] = {c.msA, 4.0, 1.0};
    const std::int32_t df[] = {3, c.dfB, 20};
    const std::vector<ComponentInterval> intervals =
        ComputeComponentIntervals(ms, df, ems, 3, c.level);
    ASSERT_EQ(intervals.size(), 3u);
    const IntervalGap gaps[] = {c.gapA, c.gapB, c.gapE};
    for (int i = 0; i < 3; ++i) {
      const ComponentInterval& interval = intervals[i];
      EXPECT_EQ(interval.gap, gaps[i]) << i;
      if (interval.gap == IntervalGap::kNone) {
        EXPECT_NE(interval.method, IntervalMethod::kNone) << i;
        EXPECT_LE(interval.lower, interval.upper) << i;
        EXPECT_TRUE(std::isfinite(interval.upper)) << i;
        continue;
      }
      EXPECT_EQ(interval.method, IntervalMethod::kNone) << i;
      EXPECT_EQ(interval.lower, 0.0) << i;
      EXPECT_EQ(interval.upper, 0.0) << i;
      EXPECT_STRNE(IntervalGapText(interval.gap), "") << i;
    }
    // The estimate is given wherever the combination exists.
    if (c.gapA == IntervalGap::kEstimateNotPositive) {
      EXPECT_NEAR(intervals[0].estimate, (c.msA - 8.0 + 1.0) / 3.0, 1e-15);
    }
  }
}

}  // namespace
