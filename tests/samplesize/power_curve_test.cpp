// The power curve: the count distributions against Boost's, the critical values, the curve at
// the stated value and away from it, and the range of true values.
#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/poisson.hpp>

#include <cmath>

#include "modules/samplesize/count_distributions.h"
#include "modules/samplesize/power_curve.h"

namespace {

namespace bm = boost::math;

// The terms' logarithms hold log-gamma values of up to 1.5e8 at 10^7 trials, whose rounding
// (1e-16 relative) leaves about 2e-8 relative in every term: the sums agree to 1e-7 there and
// to 1e-10 for small counts.
TEST(CountDistributions, SumsAgreeWithBoostUpToTenMillionTrials) {
  struct Case {
    long long n;
    double p;
    long long k;
  };
  const Case binomial[] = {{10, 0.3, 0},
                           {10, 0.3, 3},
                           {10, 0.3, 9},
                           {177, 0.3, 40},
                           {177, 0.3, 66},
                           {1000, 0.001, 2},
                           {10000000, 0.5, 4998000},
                           {10000000, 0.5, 5001500},
                           {10000000, 1e-6, 3}};
  for (const Case& c : binomial) {
    const double exact =
        bm::cdf(bm::binomial(static_cast<double>(c.n), c.p), static_cast<double>(c.k));
    EXPECT_NEAR(CountCdf(BinomialCount(c.n, c.p), c.k), exact,
                1e-12 + (c.n > 100000 ? 1e-7 : 1e-10) * exact)
        << c.n << " " << c.p << " " << c.k;
  }
  const Case poisson[] = {
      {0, 0.5, 0}, {0, 3.0, 1}, {0, 3.0, 8}, {0, 1.0e7, 9998000}, {0, 1.0e7, 10004000}};
  for (const Case& c : poisson) {
    const double exact = bm::cdf(bm::poisson(c.p), static_cast<double>(c.k));
    EXPECT_NEAR(CountCdf(PoissonCount(c.p), c.k), exact,
                1e-12 + (c.p > 100000 ? 1e-7 : 1e-10) * exact)
        << c.p << " " << c.k;
  }
  EXPECT_EQ(CountCdf(BinomialCount(10, 0.0), 0), 1.0);
  EXPECT_EQ(CountCdf(BinomialCount(10, 1.0), 9), 0.0);
  EXPECT_EQ(CountCdf(PoissonCount(1e7), 1000), 0.0) << "a far tail underflows to 0, not NaN";
}

TEST(CountDistributions, CountBelowLevelIsOneBelowWhereTheFunctionReachesIt) {
  const CountDistribution ds[] = {BinomialCount(177, 0.3), BinomialCount(20, 0.02),
                                  PoissonCount(0.4), PoissonCount(2500.0),
                                  BinomialCount(10000000, 0.25)};
  for (const CountDistribution& d : ds) {
    for (double q : {1e-6, 0.025, 0.5, 0.975, 0.9999995}) {
      const long long k = CountBelowLevel(d, q);
      if (k >= 0) {
        EXPECT_LT(CountCdf(d, k), q) << d.trials << " " << d.p << " " << q;
      }
      EXPECT_GE(CountCdf(d, k + 1), q) << d.trials << " " << d.p << " " << q;
    }
  }
}

PowerDesign Design(int kind, int side, int n, double theta0) {
  PowerDesign d;
  d.kind = kind;
  d.sidedness = side;
  d.n = n;
  d.theta0 = theta0;
  d.sigma = kind == kKindStandardDeviation ? theta0 : 2.0;
  d.level = 0.05;
  return d;
}

TEST(PowerCurve, MeanCurveIsTheLevelAtTheStatedValueAndRisesTowardOne) {
  for (int n : {5, 40, 400}) {
    const PowerDesign d = Design(kKindMean, kTwoSided, n, 3.0);
    const CriticalValues c = PowerCriticalValues(d);
    EXPECT_NEAR(PowerAt(d, c, 3.0), 0.05, 1e-5) << n;
    double low = 0.0;
    double high = 0.0;
    TrueValueRange(d, c, low, high);
    double previous = PowerAt(d, c, 3.0);
    for (int i = 1; i <= 25; ++i) {
      const double right = PowerAt(d, c, 3.0 + i * (high - 3.0) / 25);
      const double left = PowerAt(d, c, 3.0 - i * (3.0 - low) / 25);
      EXPECT_NEAR(left, right, 1e-6) << "symmetric";
      EXPECT_GE(right, previous);
      previous = right;
    }
    if (n >= 40) {
      EXPECT_GT(previous, 0.99) << "the range's ends reach nearly 1";
    }
  }
}

TEST(PowerCurve, EveryKindAndSidednessStaysInTheUnitIntervalAndInItsRange) {
  struct Case {
    int kind;
    int n;
    double theta0;
  };
  const Case cases[] = {{kKindMean, 2, 0.0},
                        {kKindStandardDeviation, 2, 1.0},
                        {kKindStandardDeviation, 60, 1.0},
                        {kKindProportion, 1, 0.5},
                        {kKindProportion, 50, 0.02},
                        {kKindProportion, 50, 0.99},
                        {kKindPoissonMean, 10, 0.05},
                        {kKindPoissonMean, 30, 4.0}};
  for (const Case& k : cases) {
    for (int side = kTwoSided; side <= kUpperSided; ++side) {
      const PowerDesign d = Design(k.kind, side, k.n, k.theta0);
      ASSERT_TRUE(HasPowerCurve(d));
      const CriticalValues c = PowerCriticalValues(d);
      double low = 0.0;
      double high = 0.0;
      TrueValueRange(d, c, low, high);
      EXPECT_LT(low, high);
      if (k.kind != kKindMean) {
        EXPECT_GE(low, 0.0);
      }
      if (k.kind == kKindProportion) {
        EXPECT_LE(high, 1.0);
      }
      for (int i = 0; i < kPowerCurvePoints; ++i) {
        const double y = PowerAt(d, c, low + i * (high - low) / (kPowerCurvePoints - 1));
        EXPECT_GE(y, 0.0);
        EXPECT_LE(y, 1.0);
      }
      if (k.kind != kKindMean) {
        EXPECT_LE(PowerAt(d, c, k.theta0), 0.05 + 1e-6) << "a level-A test at the stated value";
      }
    }
  }
  EXPECT_FALSE(HasPowerCurve(Design(kKindMean, kTwoSided, 1, 0.0)));
  EXPECT_FALSE(HasPowerCurve(Design(kKindProportion, kTwoSided, -32768, 0.5)));
}

// The range takes in the alternative with room beyond it, on either side, and stays within the
// parameter's own range: 0.2 against 0.3 at n = 115 ran from 0.11 to 0.29 before.
TEST(PowerCurve, RangeTakesInTheAlternative) {
  struct Case {
    int kind;
    int side;
    int n;
    double theta0;
    double alternative;
  };
  const Case cases[] = {{kKindProportion, kUpperSided, 115, 0.2, 0.3},
                        {kKindProportion, kLowerSided, 160, 0.8, 0.7},
                        {kKindProportion, kUpperSided, 40, 0.9, 0.99},
                        {kKindPoissonMean, kLowerSided, 30, 4.0, 1.0},
                        {kKindStandardDeviation, kUpperSided, 10, 1.0, 4.0},
                        {kKindMean, kTwoSided, 5, 0.0, 9.0}};
  for (const Case& c : cases) {
    PowerDesign d = Design(c.kind, c.side, c.n, c.theta0);
    d.alternative = c.alternative;
    double low = 0.0;
    double high = 0.0;
    TrueValueRange(d, PowerCriticalValues(d), low, high);
    EXPECT_LT(low, c.alternative) << c.kind << " " << c.alternative;
    EXPECT_GT(high, c.alternative) << c.kind << " " << c.alternative;
    EXPECT_LE(low, c.theta0);
    EXPECT_GE(high, c.theta0);
    if (c.kind != kKindMean) {
      EXPECT_GE(low, 0.0);
    }
    if (c.kind == kKindProportion) {
      EXPECT_LE(high, 1.0);
    }
  }
}

}  // namespace
