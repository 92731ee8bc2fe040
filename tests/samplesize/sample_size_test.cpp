// The sample size computation: the worked case, every kind, goal and sidedness against the same
// formulas evaluated with exact quantiles, impossible options, and searches that end.
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <string>

#include "modules/samplesize/sample_size.h"
#include "modules/samplesize/string_ids.h"
#include "stats/chi_square.h"

namespace {

namespace bm = boost::math;

double Z(double p) {
  return bm::quantile(bm::normal(), p);
}

double T(double p, double df) {
  return bm::quantile(bm::students_t(df), p);
}

double Chi2Cdf(double x, double df) {
  return x <= 0.0 ? 0.0 : bm::cdf(bm::chi_squared(df), x);
}

long long Up(double x, long long least) {
  const long long n = static_cast<long long>(std::ceil(x));
  return n < least ? least : n;
}

// The published formulas once more, with exact quantiles.
long long Reference(const SampleSizeInputs& o) {
  const double alpha = 1.0 - 0.01 * o.confidencePercent;
  const double a = o.sidedness == kTwoSided ? alpha / 2.0 : alpha;
  const double beta = 1.0 - 0.01 * o.powerPercent;
  const double za = Z(1.0 - a);
  const double zb = Z(1.0 - beta);
  const double s = o.standardDeviation;
  switch (o.parameterKind) {
    case kKindMean: {
      if (o.sizingGoal == kGoalPower) {
        const double d = o.difference;
        for (long long n = Up(std::pow((za + zb) * s / d, 2), 2);; ++n) {
          if (std::pow((T(1 - a, n - 1) + T(1 - beta, n - 1)) * s / d, 2) <= n) return n;
        }
      }
      const double E = o.sizingGoal == kGoalAbsolutePrecision
                           ? o.absolutePrecision
                           : o.relativePrecisionPercent * std::fabs(o.mean) * 0.01;
      for (long long n = Up(std::pow(za * s / E, 2), 2);; ++n) {
        if (std::pow(T(1 - a, n - 1) * s / E, 2) <= n) return n;
      }
    }
    case kKindStandardDeviation: {
      if (o.sizingGoal == kGoalPower) {
        const double r = s / (s + o.difference);
        return Up(1.5 + 0.5 * std::pow((r * za + zb) / (r - 1), 2), 2);
      }
      const double K = o.sizingGoal == kGoalAbsolutePrecision ? 100 * o.absolutePrecision / s
                                                              : o.relativePrecisionPercent;
      const double g = std::pow(1 - 0.01 * K, 2);
      const double f = std::pow(1 + 0.01 * K, 2);
      for (long long n = 2;; ++n) {
        const double nu = static_cast<double>(n - 1);
        if (Chi2Cdf(nu * g, nu) + (1 - Chi2Cdf(nu * f, nu)) <= alpha) return n;
      }
    }
    default: {
      const bool prop = o.parameterKind == kKindProportion;
      const double theta = prop ? o.proportion : o.poissonMean;
      const double sd = prop ? std::sqrt(theta * (1 - theta)) : std::sqrt(theta);
      if (o.sizingGoal == kGoalPower) {
        const double d = o.difference;
        if (prop) {
          return Up(std::pow((za + zb) / (2 * (std::asin(std::sqrt(theta + d)) -
                                               std::asin(std::sqrt(theta)))),
                             2),
                    1);
        }
        return Up(std::pow(za + zb, 2) * std::sqrt(theta + d) * std::sqrt(theta) / (d * d), 1);
      }
      const double E = o.sizingGoal == kGoalAbsolutePrecision
                           ? o.absolutePrecision
                           : o.relativePrecisionPercent * theta * 0.01;
      return Up(std::pow(za * sd / E, 2), 1);
    }
  }
}

TEST(SampleSize, WorkedCaseOfTheMean) {
  SampleSizeInputs o;
  o.standardDeviation = 1.0;
  o.absolutePrecision = 0.5;
  const SampleSizeResult result = SizeSample(o);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.sampleSize, 18) << "start 16, first n with (t(0.975; n-1)/0.5)^2 <= n";
}

// Every kind x goal x sidedness, at two designs each, against the reference. The library's t
// quantile (Hill's algorithm, relative error to 1.5e-5) and its chi-square function (3e-7)
// could move n across an integer where the criterion lies within that much of n; no design of
// this table sits that close, so all agree exactly.
TEST(SampleSize, EveryKindGoalAndSidednessAgreesWithExactQuantiles) {
  struct Design {
    int kind;
    double parameter;
    double sd;
    double confidence;
    double precision;
    double relative;
    double power;
    double difference;
  };
  const Design designs[] = {
      {kKindMean, 10.0, 2.0, 95.0, 0.5, 5.0, 90.0, 1.0},
      {kKindMean, -4.0, 1.0, 99.0, 0.2, 3.0, 80.0, 0.3},
      {kKindStandardDeviation, 0.0, 2.0, 95.0, 0.4, 20.0, 90.0, 1.0},
      {kKindStandardDeviation, 0.0, 1.0, 90.0, 0.05, 7.0, 80.0, 0.25},
      {kKindProportion, 0.3, 1.0, 95.0, 0.05, 10.0, 80.0, 0.1},
      {kKindProportion, 0.02, 1.0, 99.0, 0.01, 25.0, 95.0, 0.03},
      {kKindPoissonMean, 4.0, 1.0, 95.0, 0.5, 10.0, 90.0, 1.0},
      {kKindPoissonMean, 0.2, 1.0, 90.0, 0.05, 20.0, 80.0, 0.1},
  };
  for (const Design& d : designs) {
    for (int goal = kGoalAbsolutePrecision; goal <= kGoalPower; ++goal) {
      for (int side = kTwoSided; side <= kUpperSided; ++side) {
        SampleSizeInputs o;
        o.parameterKind = d.kind;
        o.mean = d.parameter;
        o.proportion = d.parameter;
        o.poissonMean = d.parameter;
        o.standardDeviation = d.sd;
        o.confidencePercent = d.confidence;
        o.absolutePrecision = d.precision;
        o.relativePrecisionPercent = d.relative;
        o.powerPercent = d.power;
        o.difference = d.difference;
        o.sizingGoal = goal;
        o.sidedness = side;
        const SampleSizeResult result = SizeSample(o);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.sampleSize, Reference(o))
            << "kind " << d.kind << " parameter " << d.parameter << " goal " << goal << " side "
            << side;
      }
    }
  }
}

TEST(SampleSize, GivenSizeIsCopiedAndImpossibleOptionsGiveTheMissingSize) {
  SampleSizeInputs given;
  given.sizingGoal = kGoalGivenSize;
  given.givenSize = 7;
  given.absolutePrecision = -1.0;
  EXPECT_EQ(SizeSample(given).sampleSize, 7);

  struct Case {
    int kind;
    int goal;
    double precision;
    double relative;
    double difference;
    double parameter;
  };
  const Case impossible[] = {
      {kKindMean, kGoalAbsolutePrecision, 0.0, 10.0, 1.0, 1.0},
      {kKindMean, kGoalRelativePrecision, 1.0, 0.0, 1.0, 1.0},
      {kKindMean, kGoalRelativePrecision, 1.0, 10.0, 1.0, 0.0},
      {kKindMean, kGoalPower, 1.0, 10.0, -0.5, 1.0},
      {kKindStandardDeviation, kGoalAbsolutePrecision, -1.0, 10.0, 1.0, 1.0},
      {kKindStandardDeviation, kGoalRelativePrecision, 1.0, 0.0, 1.0, 1.0},
      {kKindStandardDeviation, kGoalPower, 1.0, 10.0, 0.0, 1.0},
      {kKindProportion, kGoalAbsolutePrecision, 0.0, 10.0, 0.1, 0.5},
      {kKindProportion, kGoalRelativePrecision, 0.1, -5.0, 0.1, 0.5},
      {kKindProportion, kGoalPower, 0.1, 10.0, 0.0, 0.5},
      {kKindProportion, kGoalPower, 0.1, 10.0, 0.6, 0.5},  // alternative beyond 1
      {kKindPoissonMean, kGoalAbsolutePrecision, -2.0, 10.0, 1.0, 1.0},
      {kKindPoissonMean, kGoalPower, 1.0, 10.0, -1.0, 1.0},
  };
  for (const Case& c : impossible) {
    SampleSizeInputs o;
    o.parameterKind = c.kind;
    o.sizingGoal = c.goal;
    o.absolutePrecision = c.precision;
    o.relativePrecisionPercent = c.relative;
    o.difference = c.difference;
    o.mean = o.proportion = o.poissonMean = c.parameter;
    const SampleSizeResult result = SizeSample(o);
    EXPECT_EQ(result.sampleSize, kImpossibleSize) << c.kind << " " << c.goal;
    EXPECT_EQ(result.status, 0);
  }
  SampleSizeInputs outside;
  outside.sizingGoal = 4;
  EXPECT_EQ(SizeSample(outside).sampleSize, kImpossibleSize);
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
  // The slowest searches that fit: half-widths whose size lies near the t functions' switch to
  // the normal form (10^6) and near the 32-bit limit, and the standard deviation's at the limit.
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
