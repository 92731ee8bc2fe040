// FUpperTail, the p-value of an F test, against Boost.Math's complement of the F distribution
// function, over degrees of freedom from 0.5 to 1e12 and tails from 1e-300 to near 1.
#include <gtest/gtest.h>

#include <boost/math/distributions/fisher_f.hpp>
#include <cmath>
#include <limits>

#include "accuracy.h"
#include "stats/f_upper_tail.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"

namespace {

using stats_testing::WorstCase;

TEST(FUpperTailTest, AgreesWithTheExactTailAtEverySizeOfTheDegreesOfFreedom) {
  WorstCase small("FUpperTail, tails below 1/2 (relative)");
  WorstCase large("FUpperTail, tails above 1/2 (absolute)");
  for (double a : {0.5, 1.0, 2.0, 3.7, 10.0, 100.0, 1e4, 1e6}) {
    for (double b : {0.5, 1.0, 2.5, 10.0, 61.0, 1e3, 1e5, 9999000.0, 1e10, 1e12}) {
      const boost::math::fisher_f dist(a, b);
      for (double tail : {1e-300, 1e-100, 1e-20, 1e-6, 0.01, 0.3, 0.5, 0.8, 0.999999}) {
        double f = 0.0;
        try {
          f = boost::math::quantile(boost::math::complement(dist, tail));
        } catch (const std::exception&) {
          continue;  // beyond the range of doubles
        }
        if (!(f > 0.0) || !std::isfinite(f)) continue;
        const double exact = boost::math::cdf(boost::math::complement(dist, f));
        const double got = FUpperTail(f, a, b);
        if (exact < 0.5) {
          // The fraction's terms lose about b times the rounding error where the expansion
          // for a large b does not serve (a large as well).
          small.RecordRelative({f, a, b}, got, exact, b > 1e10 ? 1e-7 : 1e-8);
        } else {
          large.Record({f, a, b}, got, exact, 3e-10);
        }
      }
    }
  }
  EXPECT_TRUE(small.Passed()) << small;
  EXPECT_TRUE(large.Passed()) << large;
}

// The F tests of a nested analysis of ten million cases: a residual df of 9,999,000 and an F far
// out in the tail, where 1 minus a distribution function near 1 would give 0 or noise.
TEST(FUpperTailTest, TinyTailsOfLargeDesignsKeepTheirDigits) {
  for (double f : {1.2, 2.0, 5.0, 40.0}) {
    const double exact =
        boost::math::cdf(boost::math::complement(boost::math::fisher_f(900.0, 9999000.0), f));
    EXPECT_NEAR(FUpperTail(f, 900.0, 9999000.0), exact, 1e-8 * exact) << f;
  }
}

// Where b/(a f) underflows, the tail is I_w(b/2, a/2) at a w below the doubles whose logarithm
// is still known: about 0.007 for a = 1e-5, b = 1e-3, f = 1e300 (it had been 0).
TEST(FUpperTailTest, TinyDegreesOfFreedomAndHugeF) {
  for (const double f : {1e300, 1e200, 1e30}) {
    const double exact = static_cast<double>(boost::math::cdf(
        boost::math::complement(boost::math::fisher_f_distribution<long double>(1e-5, 1e-3), f)));
    EXPECT_NEAR(FUpperTail(f, 1e-5, 1e-3), exact, 1e-10 * exact) << f;
  }
}

TEST(FUpperTailTest, EndsAndRefusals) {
  ResetMathDomainErrors();
  // Up to both degrees of freedom at 1e14 the tails keep the stated 3e-9 (at the median 1 of
  // F(a, a), where the continued fraction is longest); beyond, they are refused (above).
  EXPECT_NEAR(FUpperTail(1.0, 1e14, 1e14), 0.5, 1.5e-9);
  EXPECT_EQ(FUpperTail(0.0, 3.0, 4.0), 1.0);
  EXPECT_EQ(FUpperTail(-2.0, 3.0, 4.0), 1.0);
  EXPECT_EQ(FUpperTail(HUGE_VAL, 3.0, 4.0), 0.0);
  EXPECT_STREQ(LastMathDomainError(), "");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Arguments {
    double f, a, b;
  };
  for (const Arguments& refused :
       {Arguments{nan, 3.0, 4.0}, Arguments{2.0, nan, 4.0}, Arguments{2.0, 3.0, 0.0},
        Arguments{2.0, -1.0, 4.0}, Arguments{2.0, 3.0, HUGE_VAL}, Arguments{1.0, 1e30, 1e30},
        Arguments{1.0, 2.0001e14, 2e15}}) {
    ResetMathDomainErrors();
    EXPECT_EQ(FUpperTail(refused.f, refused.a, refused.b), kUndefinedResult);
    EXPECT_STREQ(LastMathDomainError(), "FUpperTail");
  }
  ResetMathDomainErrors();
}

}  // namespace
