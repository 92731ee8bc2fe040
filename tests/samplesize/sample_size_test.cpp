// The sample size computation: the worked case, refusals and the side's direction, the smallest
// sizes, the standard deviation's search, and searches that end. The sizes of every kind, goal
// and side against R are in sample_size_table_test.cpp.
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>

#include <cmath>
#include <string>

#include "modules/samplesize/parameter_values.h"
#include "modules/samplesize/sample_size.h"
#include "modules/samplesize/string_ids.h"
#include "stats/chi_square.h"

namespace {

namespace bm = boost::math;

double Chi2Cdf(double x, double df) {
  return x <= 0.0 ? 0.0 : bm::cdf(bm::chi_squared(df), x);
}

TEST(SampleSize, WorkedCaseOfTheMean) {
  SampleSizeInputs o;
  o.standardDeviation = 1.0;
  o.absolutePrecision = 0.5;
  const SampleSizeResult result = SizeSample(o);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.sampleSize, 18) << "start 16, first n with (t(0.975; n-1)/0.5)^2 <= n";
}

// Options the dialogs refuse but a host may write into a record are refused with a status (the
// impossible size is never a result); a goal beyond the 32-bit count, vanishing differences
// among them, is refused for every kind; a given size too small for its kind is refused.
TEST(SampleSize, RefusalsOfEveryKind) {
  struct Case {
    int kind;
    int goal;
    int side;
    double stated;
    double value;  // the difference, precision, relative precision or given size of the goal
    int status;
  };
  const int impossible = string_ids::kImpossibleOptions;
  const int tooLarge = string_ids::kSampleSizeTooLarge;
  const int tooSmall = string_ids::kGivenSizeTooSmall;
  const Case cases[] = {
      {kKindMean, kGoalPower, kTwoSided, 100.0, 0.0, impossible},
      {kKindMean, kGoalPower, kLowerSided, 100.0, -5.0, impossible},
      {kKindMean, kGoalAbsolutePrecision, kTwoSided, 0.0, 0.0, impossible},
      {kKindMean, kGoalRelativePrecision, kTwoSided, 0.0, 10.0, impossible},  // zero mean
      {kKindStandardDeviation, kGoalAbsolutePrecision, kTwoSided, 1.0, -1.0, impossible},
      {kKindStandardDeviation, kGoalRelativePrecision, kTwoSided, 1.0, 0.0, impossible},
      {kKindStandardDeviation, kGoalPower, kLowerSided, 10.0, 10.0, impossible},  // to sd 0
      {kKindProportion, kGoalRelativePrecision, kTwoSided, 0.5, -5.0, impossible},
      {kKindProportion, kGoalPower, kUpperSided, 0.5, 0.6, impossible},  // beyond 1
      {kKindProportion, kGoalPower, kLowerSided, 0.5, 0.5, impossible},  // to 0
      {kKindPoissonMean, kGoalAbsolutePrecision, kTwoSided, 1.0, 0.0, impossible},
      {kKindPoissonMean, kGoalPower, kLowerSided, 1.0, 2.0, impossible},
      {kKindMean, kGoalPower, kTwoSided, 0.0, 1e-300, tooLarge},
      {kKindStandardDeviation, kGoalPower, kUpperSided, 1.0, 1e-20, tooLarge},
      {kKindStandardDeviation, kGoalPower, kLowerSided, 1.0, 1e-20, tooLarge},
      {kKindProportion, kGoalPower, kTwoSided, 0.5, 1e-20, tooLarge},
      {kKindPoissonMean, kGoalPower, kUpperSided, 1.0, 1e-300, tooLarge},
      {kKindPoissonMean, kGoalAbsolutePrecision, kTwoSided, 1.0, 1e-300, tooLarge},
      {kKindStandardDeviation, kGoalRelativePrecision, kTwoSided, 1.0, 1e-9, tooLarge},
      {kKindMean, kGoalGivenSize, kTwoSided, 0.0, 1.0, tooSmall},
      {kKindStandardDeviation, kGoalGivenSize, kTwoSided, 1.0, 1.0, tooSmall},
      {kKindProportion, kGoalGivenSize, kTwoSided, 0.5, 0.0, tooSmall},
      {kKindProportion, kGoalGivenSize, kTwoSided, 0.5, 1.0, 0},
  };
  for (const Case& c : cases) {
    SampleSizeInputs o;
    o.parameterKind = c.kind;
    o.sizingGoal = c.goal;
    o.sidedness = c.side;
    o.mean = o.standardDeviation = o.proportion = o.poissonMean = c.stated;
    if (c.kind == kKindMean) o.standardDeviation = 1.0;
    o.difference = o.absolutePrecision = o.relativePrecisionPercent = c.value;
    o.givenSize = static_cast<int>(c.value);
    const SampleSizeResult result = SizeSample(o);
    EXPECT_EQ(result.status, c.status)
        << c.kind << " " << c.goal << " " << c.side << " " << c.value;
  }
  SampleSizeInputs outside;
  outside.sizingGoal = 4;
  EXPECT_EQ(SizeSample(outside).status, string_ids::kImpossibleOptions);
}

// The side chooses the direction: the alternative lies below the stated value for the lower side
// and above it otherwise, and the sizes are those of that alternative.
TEST(SampleSize, TheSideChoosesTheAlternative) {
  SampleSizeInputs o;
  o.parameterKind = kKindProportion;
  o.sizingGoal = kGoalPower;
  o.proportion = 0.8;
  o.difference = 0.1;
  o.powerPercent = 90.0;
  o.sidedness = kUpperSided;
  EXPECT_DOUBLE_EQ(AlternativeValue(o), 0.9);
  EXPECT_EQ(SizeSample(o).sampleSize, 107) << "0.8 to 0.9";
  o.sidedness = kLowerSided;
  EXPECT_DOUBLE_EQ(AlternativeValue(o), 0.7);
  EXPECT_EQ(SizeSample(o).sampleSize, 160) << "0.8 to 0.7";
  o.sidedness = kTwoSided;
  EXPECT_DOUBLE_EQ(AlternativeValue(o), 0.9) << "a two-sided test is sized for the one above";

  SampleSizeInputs sd;
  sd.parameterKind = kKindStandardDeviation;
  sd.sizingGoal = kGoalPower;
  sd.standardDeviation = 10.0;
  sd.difference = 5.0;
  sd.sidedness = kUpperSided;
  const std::int32_t up = SizeSample(sd).sampleSize;
  sd.sidedness = kLowerSided;
  EXPECT_LT(SizeSample(sd).sampleSize, up) << "a halving is told apart sooner than a rise by half";
}

TEST(SampleSize, SmallestSizesAndPowersBelowTheLevel) {
  SampleSizeInputs o;
  o.absolutePrecision = 1000.0;
  EXPECT_EQ(SizeSample(o).sampleSize, 2) << "the mean's smallest size";
  o.parameterKind = kKindProportion;
  o.absolutePrecision = 1.0;
  EXPECT_EQ(SizeSample(o).sampleSize, 1) << "the proportion's smallest size";
  // A power of 1 percent at a 95 percent level: z_a + z_b < 0, which any size reaches; the
  // square of the negative sum would ask for more.
  SampleSizeInputs power;
  power.sizingGoal = kGoalPower;
  power.powerPercent = 1.0;
  power.confidencePercent = 60.0;
  power.difference = 0.05;
  EXPECT_EQ(SizeSample(power).sampleSize, 2);
}

// The standard deviation's precision at 100 percent or more has an empty lower tail.
TEST(SampleSize, SdHalfWidthOfAHundredPercentOrMore) {
  SampleSizeInputs o;
  o.parameterKind = kKindStandardDeviation;
  o.sizingGoal = kGoalRelativePrecision;
  o.confidencePercent = 99.0;
  for (double K : {100.0, 150.0}) {
    o.relativePrecisionPercent = K;
    const std::int32_t n = SizeSample(o).sampleSize;
    ASSERT_GE(n, 2);
    const double nu = n - 1.0;
    const double f = (1 + 0.01 * K) * (1 + 0.01 * K);
    EXPECT_LE(1.0 - Chi2Cdf(nu * f, nu), 0.01 + 1e-6) << K;
    if (n > 2) {
      EXPECT_GT(1.0 - Chi2Cdf((nu - 1) * f, nu - 1), 0.01 - 1e-6) << K;
    }
  }
}

// Beyond the stepped part the bisection finds the same first n as stepping all the way.
TEST(SampleSize, SdSearchBeyondTheSteppedPartFindsTheFirstSize) {
  SampleSizeInputs o;
  o.parameterKind = kKindStandardDeviation;
  o.sizingGoal = kGoalRelativePrecision;
  o.confidencePercent = 99.0;
  o.relativePrecisionPercent = 1.0;
  const std::int32_t n = SizeSample(o).sampleSize;
  ASSERT_GT(n, kSdLinearSearchLimit);
  auto outside = [](std::int32_t m) {
    const double nu = m - 1.0;
    return ChiSquareCdf(nu * 0.99 * 0.99, nu) + (1.0 - ChiSquareCdf(nu * 1.01 * 1.01, nu));
  };
  std::int32_t stepped = kSdLinearSearchLimit;
  while (outside(stepped) > 0.01) ++stepped;
  EXPECT_EQ(n, stepped);
}

// The searches end for every option set the dialogs admit: at the extremes the size is refused
// with a status instead of wrapping around the 32-bit range, and the slowest admissible searches
// that still fit end with their size (bench/samplesize/slow_searches_bench times them).
TEST(SampleSize, SearchesEndAndRefuseSizesBeyondThe32BitRange) {
  for (int kind : {kKindMean, kKindStandardDeviation, kKindProportion, kKindPoissonMean}) {
    for (int goal : {kGoalAbsolutePrecision, kGoalPower}) {
      SampleSizeInputs o;
      o.parameterKind = kind;
      o.sizingGoal = goal;
      o.confidencePercent = 99.9999;
      o.powerPercent = 99.9999;
      o.absolutePrecision = 1e-10 * (kind == kKindProportion ? 0.5 : 1.0);
      o.difference = 1e-10;
      const SampleSizeResult result = SizeSample(o);
      EXPECT_EQ(result.status, string_ids::kSampleSizeTooLarge) << kind << " " << goal;
      EXPECT_EQ(result.sampleSize, kImpossibleSize);
    }
  }
  struct Slow {
    int kind;
    double precision;
  };
  const Slow slow[] = {
      {kKindMean, 4.8916 / 1000.0},
      {kKindMean, 4.8916 / 46000.0},
      {kKindStandardDeviation, 4.8916 * 100.0 / std::sqrt(2.0 * 2.0e9)},
  };
  for (const Slow& s : slow) {
    SampleSizeInputs o;
    o.parameterKind = s.kind;
    o.sizingGoal = s.kind == kKindMean ? kGoalAbsolutePrecision : kGoalRelativePrecision;
    o.confidencePercent = 99.9999;
    o.absolutePrecision = s.precision;
    o.relativePrecisionPercent = s.precision;
    const SampleSizeResult result = SizeSample(o);
    EXPECT_EQ(result.status, 0) << s.kind << " " << s.precision;
    EXPECT_GT(result.sampleSize, 900000) << s.kind << " " << s.precision;
  }
}

}  // namespace
