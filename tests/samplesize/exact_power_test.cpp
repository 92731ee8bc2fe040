// The exact figures' machinery: the counts' test carried from size to size against fresh sums,
// and the search for the smallest size that meets a goal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "modules/samplesize/count_test_sequence.h"
#include "modules/samplesize/exact_power.h"
#include "modules/samplesize/sample_size.h"
#include "modules/samplesize/size_search.h"
#include "stats/math_domain_error.h"

namespace {

// Over thousands of sizes (past several fresh summations) the carried power stays that of the
// test summed afresh at each size, for the binomial, for Poisson means carried by convolution
// (below and above 1 per observation) and for those summed afresh at every size.
TEST(CountTestSequence, CarriedPowerIsTheFreshlySummedOne) {
  struct Case {
    int kind;
    int side;
    double stated;
    double alternative;
    std::int32_t first;
    std::int32_t steps;
  };
  const Case cases[] = {
      {kKindProportion, kTwoSided, 0.3, 0.4, 1, 9000},
      {kKindProportion, kLowerSided, 0.8, 0.7, 50, 3000},
      {kKindProportion, kUpperSided, 0.02, 0.05, 1, 5000},
      {kKindPoissonMean, kUpperSided, 0.2, 0.3, 1, 9000},
      {kKindPoissonMean, kTwoSided, 5.0, 6.0, 1, 1500},
      {kKindPoissonMean, kLowerSided, 100.0, 90.0, 1, 300},
  };
  for (const Case& c : cases) {
    SampleSizeInputs o;
    o.parameterKind = c.kind;
    o.sizingGoal = kGoalPower;
    o.sidedness = c.side;
    o.proportion = o.poissonMean = c.stated;
    o.difference = std::fabs(c.alternative - c.stated);
    const double tail = c.side == kTwoSided ? 0.025 : 0.05;
    CountTestSequence test(c.kind, c.side, tail, c.stated, c.alternative, c.first);
    double worst = 0.0;
    for (std::int32_t step = 0; step < c.steps; ++step, test.Advance()) {
      ASSERT_EQ(test.n(), c.first + step);
      const double fresh = ExactPowerAt(o, test.n());
      const double error = std::fabs(test.power() - fresh);
      if (error > worst) worst = error;
    }
    EXPECT_LT(worst, 1e-12) << c.kind << " " << c.stated << " " << c.alternative;
  }
}

// Where the saw-tooth's crossing band is wide (tens of thousands of observations of a common
// outcome), the counts' exact size is the size after the last one below the goal that a scan
// by fresh sums finds over ten bands beyond it.
TEST(CountExactSize, IsTheSizeAfterTheLastOneBelowTheGoal) {
  struct Case {
    int kind;
    int side;
    double stated;
    double difference;
  };
  const Case cases[] = {{kKindProportion, kUpperSided, 0.5, 0.005},
                        {kKindProportion, kTwoSided, 0.3, 0.01},
                        {kKindPoissonMean, kTwoSided, 2.0, 0.03}};
  for (const Case& c : cases) {
    SampleSizeInputs o;
    o.parameterKind = c.kind;
    o.sizingGoal = kGoalPower;
    o.sidedness = c.side;
    o.proportion = o.poissonMean = c.stated;
    o.difference = c.difference;
    o.powerPercent = 80.0;
    const SampleSizeResult published = SizeSample(o);
    ASSERT_EQ(published.status, 0);
    const ExactSize exact = ExactSizeForPower(o, published.sampleSize);
    ASSERT_TRUE(exact.sawTooth);
    const double s =
        c.kind == kKindProportion ? std::sqrt(c.stated * (1 - c.stated)) : std::sqrt(c.stated);
    const auto band = static_cast<std::int32_t>(2.0 * std::sqrt(exact.size) / (s * 2.0));
    std::int32_t lastBelow = 0;
    int below = 0;
    for (std::int32_t n = exact.size - 2 * band; n <= exact.size + 10 * band; ++n) {
      if (ExactPowerAt(o, n) < 0.8) {
        lastBelow = n;
        ++below;
      }
    }
    EXPECT_EQ(exact.size, lastBelow + 1) << c.kind << " " << c.stated;
    EXPECT_GT(below, 1) << "the scan crosses the saw-tooth's band";
  }
}

// The smallest n with n >= threshold, searched from starts below, at and above it, at the least
// size and near the 32-bit limit, in a few dozen evaluations at most.
TEST(FirstSizeMeeting, FindsTheThresholdFromAnyStartInFewSteps) {
  struct Case {
    std::int32_t start;
    std::int32_t threshold;
    std::int32_t expected;
  };
  const Case cases[] = {
      {100, 100, 100},
      {100, 37, 37},
      {100, 4000, 4000},
      {2, 2, 2},
      {5, 1, 2},
      {2147483647, 5, 5},
      {10, 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    int evaluations = 0;
    const std::int32_t found = FirstSizeMeeting(c.start, 2, [&](std::int32_t n) {
      ++evaluations;
      return n >= c.threshold;
    });
    EXPECT_EQ(found, c.expected) << c.start << " " << c.threshold;
    EXPECT_LE(evaluations, 64) << c.start << " " << c.threshold;
  }
  EXPECT_EQ(FirstSizeMeeting(10, 2, [](std::int32_t) { return false; }), kMissingInt);
}

// A noncentrality past the noncentral t series' reach (difference 50 sd at ten million
// observations puts it near 1.6e5) gives the power the t statistic's distribution has there,
// without a refusal from the distribution library; either side, by symmetry.
TEST(MeanExactPower, PastTheSeriesNoncentrality) {
  ResetMathDomainErrors();
  for (const int side : {kUpperSided, kLowerSided, kTwoSided}) {
    SampleSizeInputs o;
    o.parameterKind = kKindMean;
    o.sizingGoal = kGoalGivenSize;
    o.sidedness = side;
    o.standardDeviation = 1.0;
    o.difference = 50.0;
    EXPECT_DOUBLE_EQ(ExactPowerAt(o, 9999999), 1.0) << side;
  }
  EXPECT_EQ(MathDomainErrorCount(), 0u) << LastMathDomainError();
}

}  // namespace
