// Gamma and LogGamma against Boost.Math, within the errors of A&S 6.1.36 and of the Stirling
// series, with their recurrences, poles and the switch at 2.
#include <gtest/gtest.h>

#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <limits>

#include "accuracy.h"
#include "stats/gamma.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"

namespace {

using stats_testing::GammaRelativeErrorBound;
using stats_testing::kGammaPolynomialError;
using stats_testing::LogGammaErrorBound;
using stats_testing::WorstCase;

TEST(GammaTest, PolynomialStaysWithinItsPublishedErrorOnOneToTwo) {
  WorstCase worst("Gamma");
  for (double x = 1.0; x <= 2.0; x += 1e-5) {
    worst.Record({x}, Gamma(x), boost::math::tgamma(x), kGammaPolynomialError);
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(GammaTest, PinsTheCoefficientsOf6136) {
  // The published polynomial is high by 2.0e-7 at 1.25; a corrupted b2 moves it by 1e-4.
  EXPECT_NEAR(Gamma(1.25) - boost::math::tgamma(1.25), 2.0e-7, 0.05e-7);
  EXPECT_EQ(Gamma(1.0), 1.0);
  EXPECT_NEAR(Gamma(2.0), 1.0, 4e-16);  // the coefficients sum to 0
}

TEST(GammaTest, RelativeErrorFollowsTheApproximationItComesFrom) {
  WorstCase worst("Gamma");
  for (double x = 1e-6; x < 171.0; x *= 1.0005) {
    worst.RecordRelative({x}, Gamma(x), boost::math::tgamma(x), GammaRelativeErrorBound(x));
  }
  for (double x = -30.75; x < 0.0; x += 0.5) {
    worst.RecordRelative({x}, Gamma(x), boost::math::tgamma(x), GammaRelativeErrorBound(x));
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(GammaTest, RecurrencesBelowOne) {
  EXPECT_EQ(Gamma(0.5), Gamma(1.5) / 0.5);
  EXPECT_EQ(Gamma(-0.5), Gamma(0.5) / -0.5);
  EXPECT_NEAR(Gamma(-2.5), Gamma(0.5) / (-2.5 * -1.5 * -0.5), 1e-15);
}

TEST(GammaTest, PolesOverflowAndNaN) {
  ResetMathDomainErrors();
  for (double x : {0.0, -0.0, -1.0, -2.0, -170.0, -1e300, -HUGE_VAL}) {
    EXPECT_EQ(Gamma(x), kUndefinedResult) << x;
  }
  EXPECT_EQ(MathDomainErrorCount(), 0u);
  EXPECT_EQ(Gamma(-1e15 - 0.5), 0.0);  // the recurrence underflows after some 20 of 1e15 rounds
  EXPECT_EQ(Gamma(HUGE_VAL), HUGE_VAL);
  EXPECT_EQ(MathDomainErrorCount(), 0u);
  // Values beyond the largest double are refused, not 0 or infinity.
  for (double x : {171.7, 172.0, 1e300, 1e-310, -1e-310}) {
    ResetMathDomainErrors();
    EXPECT_EQ(Gamma(x), kUndefinedResult) << x;
    EXPECT_STREQ(LastMathDomainError(), "Gamma") << x;
  }
  EXPECT_EQ(Gamma(std::numeric_limits<double>::quiet_NaN()), kUndefinedResult);
  EXPECT_STREQ(LastMathDomainError(), "Gamma");
  ResetMathDomainErrors();
}

TEST(GammaTest, LastDoublesBelowTheOverflow) {
  // ln Gamma passes SafeExp's upper bound 709 at 171.48; Gamma itself overflows at 171.62.
  ResetMathDomainErrors();
  for (double x : {171.0, 171.5, 171.6}) {
    EXPECT_NEAR(Gamma(x) / boost::math::tgamma(x), 1.0, GammaRelativeErrorBound(x)) << x;
  }
  EXPECT_EQ(MathDomainErrorCount(), 0u);
}

TEST(LogGammaTest, StaysWithinTheSeriesFirstOmittedTerm) {
  WorstCase worst("LogGamma");
  for (double x = 1e-6; x <= 1e7; x *= 1.0002) {
    worst.Record({x}, LogGamma(x), boost::math::lgamma(x), LogGammaErrorBound(x));
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(LogGammaTest, IsContinuousWhereTheSeriesTakesOver) {
  // Around 2 (the polynomial below, the shifted series above), at the shift's end 20 and at the
  // table of half-integers' end 25, within a few ulps of ln Gamma plus the polynomial's error.
  for (double at : {2.0, 2.5, 20.0, 25.0}) {
    for (double x : {std::nextafter(at, 0.0), at, std::nextafter(at, 30.0)}) {
      EXPECT_NEAR(LogGamma(x), boost::math::lgamma(x), LogGammaErrorBound(x)) << x;
    }
  }
  EXPECT_NEAR(LogGamma(std::nextafter(2.0, 3.0)) - LogGamma(2.0), 0.0, 1e-14);
}

TEST(LogGammaTest, TinyArgumentsGiveTheirFiniteValue) {
  // ln Gamma(x) = -ln x - 0.5772 x + ... : finite where Gamma itself overflows.
  for (double x : {1e-310, 5e-324, 1e-20, 0.3}) {
    EXPECT_NEAR(LogGamma(x), boost::math::lgamma(x), LogGammaErrorBound(x)) << x;
  }
}

TEST(LogGammaTest, NegativeGammaIsADomainError) {
  ResetMathDomainErrors();
  EXPECT_EQ(LogGamma(-0.5), 0.0);
  EXPECT_STREQ(LastMathDomainError(), "SafeLog");
  EXPECT_NEAR(LogGamma(-1.5), std::log(boost::math::tgamma(-1.5)), 1e-6);  // Gamma > 0 there
  EXPECT_EQ(LogGamma(HUGE_VAL), HUGE_VAL);
  ResetMathDomainErrors();
}

}  // namespace
