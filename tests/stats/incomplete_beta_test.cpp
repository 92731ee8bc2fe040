// IncompleteBeta against Boost.Math within the errors it inherits from LogGamma, its identities,
// the reduction of large b, and its refusals.
#include <gtest/gtest.h>

#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <limits>

#include "accuracy.h"
#include "stats/incomplete_beta.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"

namespace {

using stats_testing::IncompleteBetaErrorBound;
using stats_testing::WorstCase;

TEST(IncompleteBetaTest, StaysWithinTheErrorsOfItsLogGammaValues) {
  const double shapes[] = {0.05, 0.5,  1.0,  1.5,   2.0,    2.5,  3.0,
                           4.75, 10.0, 33.3, 100.0, 1000.0, 2.5e4};
  WorstCase worst("IncompleteBeta");
  for (double a : shapes) {
    for (double b : shapes) {
      for (double x = 0.0005; x < 1.0; x += 0.001) {
        const double exact = boost::math::ibeta(a, b, x);
        worst.Record({x, a, b}, IncompleteBeta(x, a, b), exact,
                     IncompleteBetaErrorBound(x, a, b, exact));
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(IncompleteBetaTest, Identities) {
  for (double a : {0.3, 1.0, 2.5, 7.0}) {
    for (double x : {0.01, 0.3, 0.5, 0.8, 0.99}) {
      // b = 1: the series ends at once and I = x^a, up to the errors of the Gamma values.
      const double power = std::pow(x, a);
      EXPECT_NEAR(IncompleteBeta(x, a, 1.0), power, IncompleteBetaErrorBound(x, a, 1.0, power))
          << a << " " << x;
      for (double b : {0.7, 3.0, 12.5}) {
        const double exact = boost::math::ibeta(a, b, x);
        EXPECT_NEAR(IncompleteBeta(x, a, b) + IncompleteBeta(1.0 - x, b, a), 1.0,
                    IncompleteBetaErrorBound(x, a, b, exact) +
                        IncompleteBetaErrorBound(1.0 - x, b, a, 1.0 - exact))
            << a << " " << b << " " << x;
      }
    }
    EXPECT_NEAR(IncompleteBeta(0.5, a, a), 0.5, IncompleteBetaErrorBound(0.5, a, a, 0.5)) << a;
  }
}

TEST(IncompleteBetaTest, EndsHoldForAnyParameters) {
  for (double a : {-1.0, 0.0, 0.5, 1e300}) {
    EXPECT_EQ(IncompleteBeta(0.0, a, 2.0), 0.0);
    EXPECT_EQ(IncompleteBeta(-3.0, 2.0, a), 0.0);
    EXPECT_EQ(IncompleteBeta(1.0, a, 2.0), 1.0);
    EXPECT_EQ(IncompleteBeta(HUGE_VAL, 2.0, a), 1.0);
  }
}

TEST(IncompleteBetaTest, ReductionOfALargeBDoesNotOverflow) {
  // (1 - x)^-i for i up to b would overflow past b = 1024 at x = 1/2.
  EXPECT_EQ(IncompleteBeta(0.5, 1.0, 2000.0), 1.0);
  WorstCase worst("IncompleteBeta");
  for (double b : {1500.5, 4e4, 1e6}) {
    for (double x : {1e-7, 1e-6, 3e-6, 1e-5, 1e-4, 0.002, 0.3, 0.5}) {
      const double exact = boost::math::ibeta(0.5, b, x);
      worst.Record({x, 0.5, b}, IncompleteBeta(x, 0.5, b), exact,
                   IncompleteBetaErrorBound(x, 0.5, b, exact));
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(IncompleteBetaTest, RefusesWhatHasNoValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, a, b;
  };
  for (const Case& c : {Case{nan, 1.0, 1.0}, Case{0.5, nan, 1.0}, Case{0.5, 1.0, nan},
                        Case{0.5, 0.0, 1.0}, Case{0.5, 1.0, -2.0}, Case{0.5, HUGE_VAL, 1.0}}) {
    ResetMathDomainErrors();
    EXPECT_EQ(IncompleteBeta(c.x, c.a, c.b), kUndefinedResult) << c.x << " " << c.a << " " << c.b;
    EXPECT_STREQ(LastMathDomainError(), "IncompleteBeta");
  }
  ResetMathDomainErrors();
}

}  // namespace
