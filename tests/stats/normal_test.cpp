// NormalCdf and NormalQuantile against Boost.Math, their anchors, symmetries and markers.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <limits>

#include "accuracy.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"
#include "stats/normal.h"

namespace {

using stats_testing::WorstCase;

const boost::math::normal kStandardNormal;

// Abramowitz and Stegun 26.2.17: |error| < 7.5e-8 for every x.
constexpr double kCdfBound = 7.5e-8;
// AS 70 states 1.5e-8; its worst error, near p = 0.033, is 1.501e-8.
constexpr double kQuantileBound = 1.51e-8;

TEST(NormalCdfTest, StaysWithinThePublishedBoundForEveryX) {
  WorstCase worst("NormalCdf");
  for (double x = -40.0; x <= 40.0; x += 0.0005) {
    worst.Record({x}, NormalCdf(x), boost::math::cdf(kStandardNormal, x), kCdfBound);
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(NormalCdfTest, PinsTheCoefficientsOf26217) {
  // Q(1.959963984540054) is 0.025 exactly; the published constants give 0.024999930, a value
  // that a single wrong digit in p or b1..b5 moves by more than 1e-9.
  EXPECT_NEAR(NormalCdf(-1.959963984540054), 0.024999930, 1e-9);
  EXPECT_NEAR(NormalCdf(1.959963984540054), 1.0 - 0.024999930, 1e-9);
}

TEST(NormalCdfTest, IsExactAtZeroAndSymmetric) {
  EXPECT_EQ(NormalCdf(0.0), 0.5);
  EXPECT_EQ(NormalCdf(-0.0), 0.5);
  for (double x : {1e-300, 1e-8, 0.3, 1.0, 2.5, 7.0, 12.0, 38.0}) {
    EXPECT_NEAR(NormalCdf(x) + NormalCdf(-x), 1.0, 2.3e-16) << x;
  }
}

TEST(NormalCdfTest, FarTailsStayPositiveOrReachOne) {
  // The exponent is clamped at kExpLowerBound, so the lower tail never becomes 0.
  for (double x : {-38.0, -40.0, -100.0, -1e6}) {
    EXPECT_GT(NormalCdf(x), 0.0) << x;
    EXPECT_LT(NormalCdf(x), 1e-300) << x;
    EXPECT_EQ(NormalCdf(-x), 1.0) << -x;
  }
  EXPECT_EQ(NormalCdf(-HUGE_VAL), 0.0);
  EXPECT_EQ(NormalCdf(HUGE_VAL), 1.0);
}

TEST(NormalQuantileTest, StaysWithinThePublishedBound) {
  WorstCase worst("NormalQuantile");
  for (double e = -20.0; e <= std::log10(0.5); e += 0.0005) {
    const double p = std::pow(10.0, e);
    worst.Record({p}, NormalQuantile(p), boost::math::quantile(kStandardNormal, p), kQuantileBound);
    const double upper = 1.0 - p;
    if (upper < 1.0 - 1e-15) {
      worst.Record({upper}, NormalQuantile(upper), boost::math::quantile(kStandardNormal, upper),
                   kQuantileBound);
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(NormalQuantileTest, PinsTheCoefficientsOfAS70) {
  // 1.95996400 with the published coefficients (exact 1.95996398); the widely copied set with a
  // wrong p0 and p3 gives 1.5753.
  EXPECT_NEAR(NormalQuantile(0.975), 1.95996400, 5e-9);
  EXPECT_NEAR(NormalQuantile(0.025), -1.95996400, 5e-9);
}

TEST(NormalQuantileTest, EndsCentreAndSymmetry) {
  EXPECT_EQ(NormalQuantile(0.5), 0.0);
  EXPECT_EQ(NormalQuantile(1.0), kNormalQuantileAtOne);
  EXPECT_EQ(NormalQuantile(0.0), kNormalQuantileAtZero);
  EXPECT_EQ(NormalQuantile(-0.0), kNormalQuantileAtZero);
  // Where 1 - p is exact both sides use the same tail; elsewhere they differ by the rounding
  // of 1 - p.
  for (double p : {0x1p-40, 0x1p-10, 0.125, 0.3125, 0.4990234375}) {
    EXPECT_EQ(NormalQuantile(1.0 - p), -NormalQuantile(p)) << p;
  }
  for (double p : {1e-15, 0.001, 0.1, 0.4999}) {
    EXPECT_NEAR(NormalQuantile(1.0 - p), -NormalQuantile(p), 2e-16 / (0.4 * p)) << p;
  }
}

TEST(NormalQuantileTest, RefusesProbabilitiesOutsideTheUnitInterval) {
  for (double p : {-0.1, 1.1, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
    ResetMathDomainErrors();
    EXPECT_EQ(NormalQuantile(p), kUndefinedResult) << p;
    EXPECT_STREQ(LastMathDomainError(), "NormalQuantile") << p;
    EXPECT_EQ(NormalQuantileScaled(p, 3.0, 2.0), kUndefinedResult) << p;
  }
  EXPECT_EQ(NormalCdf(std::numeric_limits<double>::quiet_NaN()), kUndefinedResult);
  ResetMathDomainErrors();
}

TEST(NormalScaledTest, ShiftAndScaleTheStandardForms) {
  struct Case {
    double value, mean, sd;
  };
  for (const Case& c : {Case{1.0, 0.0, 1.0}, Case{13.0, 10.0, 2.0}, Case{-4.0, -1.0, 0.5},
                        Case{0.0, 100.0, 30.0}}) {
    EXPECT_EQ(NormalCdfScaled(c.value, c.mean, c.sd), NormalCdf((c.value - c.mean) / c.sd));
  }
  for (const Case& c : {Case{0.975, 0.0, 1.0}, Case{0.1, 10.0, 2.0}, Case{0.5, -1.0, 0.5}}) {
    EXPECT_EQ(NormalQuantileScaled(c.value, c.mean, c.sd), c.mean + c.sd * NormalQuantile(c.value));
  }
}

}  // namespace
