// ChiSquareCdf and ChiSquareQuantile against Boost.Math: the sums within the errors of their
// Gamma values, the Wilson-Hilferty branch within its error, the quantile search within its
// tolerances, and the identities, switch and ends.
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <limits>

#include "accuracy.h"
#include "stats/chi_square.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"
#include "stats/normal.h"
#include "stats/root_search.h"

namespace {

using stats_testing::ChiSquareCdfErrorBound;
using stats_testing::ChiSquareCdfRounding;
using stats_testing::WilsonHilfertyCdfBound;
using stats_testing::WorstCase;

double CdfBound(double x, double df) {
  if (df >= kChiSquareNormalDf) return WilsonHilfertyCdfBound(df);
  return ChiSquareCdfErrorBound(x, df);
}

TEST(ChiSquareCdfTest, StaysWithinTheErrorsOfItsGammaValues) {
  WorstCase worst("ChiSquareCdf");
  for (double df : {0.5,  1.0,  1.5,  2.0,  2.7,  3.0,   4.0,   5.0,    7.0,    10.0,
                    15.0, 29.0, 30.0, 31.0, 99.0, 100.0, 250.0, 1001.0, 3000.0, 49999.0}) {
    const boost::math::chi_squared dist(df);
    const double low = boost::math::quantile(dist, 1e-12);
    const double high = boost::math::quantile(boost::math::complement(dist, 1e-14));
    const int points = df > 1000.0 ? 500 : 3000;
    for (int i = 0; i <= points; ++i) {
      const double x = low + (high - low) * i / points;
      worst.Record({x, df}, ChiSquareCdf(x, df), boost::math::cdf(dist, x), CdfBound(x, df));
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(ChiSquareCdfTest, WilsonHilfertyBeyondTheSwitch) {
  WorstCase worst("ChiSquareCdf");
  for (double df : {kChiSquareNormalDf, 1e5, 1e6}) {
    const boost::math::chi_squared dist(df);
    for (double z = -8.0; z <= 8.0; z += 0.005) {
      const double x = df + z * std::sqrt(2.0 * df);
      worst.Record({x, df}, ChiSquareCdf(x, df), boost::math::cdf(dist, x),
                   WilsonHilfertyCdfBound(df));
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
  // Just below the switch the sums are used; the two sides agree within the switch's cost.
  const double below = std::nextafter(kChiSquareNormalDf, 0.0);
  const double x = kChiSquareNormalDf + 300.0;
  EXPECT_NEAR(ChiSquareCdf(x, below), ChiSquareCdf(x, kChiSquareNormalDf),
              WilsonHilfertyCdfBound(kChiSquareNormalDf));
  EXPECT_NE(ChiSquareCdf(x, below), ChiSquareCdf(x, kChiSquareNormalDf));
}

TEST(ChiSquareCdfTest, IdentitiesAndEnds) {
  for (double x : {1e-9, 0.01, 0.7, 3.0, 25.0, 200.0}) {
    EXPECT_NEAR(ChiSquareCdf(x, 2.0), 1.0 - std::exp(-x / 2.0), 2.3e-16) << x;
  }
  for (double df : {0.5, 1.0, 2.0, 9.0, 1e5}) {
    EXPECT_EQ(ChiSquareCdf(0.0, df), 0.0);
    EXPECT_EQ(ChiSquareCdf(-4.0, df), 0.0);
    EXPECT_EQ(ChiSquareCdf(HUGE_VAL, df), 1.0);
  }
  // df = 1 approaches 1 from below and never passes it.
  double previous = 0.0;
  for (double x = 10.0; x <= 1e4; x *= 1.5) {
    const double value = ChiSquareCdf(x, 1.0);
    EXPECT_LE(value, 1.0);
    EXPECT_GE(value, previous);
    previous = value;
  }
  EXPECT_GT(previous, 1.0 - 1e-15);
}

TEST(ChiSquareCdfTest, UpperTailOfLargeXDoesNotOverflow) {
  // The powers m^(i-1) overflow and a factor held at e^-500 would make the tail grow with x.
  for (double df : {100.0, 299.0, 400.0, 4000.0}) {
    EXPECT_EQ(ChiSquareCdf(1e6, df), 1.0) << df;
    EXPECT_EQ(ChiSquareCdf(1e300, df), 1.0) << df;
  }
  EXPECT_NEAR(ChiSquareCdf(1100.0, 1000.0),
              boost::math::cdf(boost::math::chi_squared(1000.0), 1100.0), 1e-12);
}

// The search ends with the residual in the smaller tail at most kSearchTolerance times that
// tail's probability, or with the root between neighbouring doubles (the density times an ulp
// of q); it cannot get below the rounding noise of the distribution function it inverts (its
// sums' exponents, and 1 minus a sum near 1).
double SearchTolerance(double p, double q, double density) {
  return kSearchTolerance * std::fmin(p, 1.0 - p) + 2.0 * density * q * 2.3e-16 +
         ChiSquareCdfRounding(q) + kComplementRounding;
}

TEST(ChiSquareQuantileTest, MeetsItsSearchTolerances) {
  WorstCase residual("ChiSquareQuantile residual");
  WorstCase exact("ChiSquareQuantile");
  for (double df : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 7.0, 10.0, 30.0, 31.0, 100.0, 999.0, 2e4}) {
    const boost::math::chi_squared dist(df);
    for (double e = -6.0; e <= std::log10(0.5); e += 0.01) {
      for (double p : {std::pow(10.0, e), 1.0 - std::pow(10.0, e)}) {
        const double q = ChiSquareQuantile(p, df);
        const double tolerance = SearchTolerance(p, q, boost::math::pdf(dist, q));
        // on the tail the search ran in (the upper one above 1/2)
        if (p > 0.5) {
          residual.Record({p, df}, ChiSquareUpperTail(q, df), 1.0 - p, tolerance);
        } else {
          residual.Record({p, df}, ChiSquareCdf(q, df), p, tolerance);
        }
        exact.Record({p, df}, boost::math::cdf(dist, q), p,
                     tolerance + ChiSquareCdfErrorBound(q, df));
      }
    }
  }
  EXPECT_TRUE(residual.Passed()) << residual;
  EXPECT_TRUE(exact.Passed()) << exact;
}

// Far lower tails of large df: the sum's slope differs there from the density by a few percent,
// so the steps before the bracketed search converge only linearly; and at the first points the
// tail may have underflowed to 0. The point found still meets the tolerance on ChiSquareCdf.
TEST(ChiSquareQuantileTest, FarLowerTailsOfLargeDf) {
  struct Case {
    double p, df;
  };
  for (const Case& c : {Case{1.2589254117948202e-30, 126.362}, Case{1.58489319246e-52, 173.116},
                        Case{3.16227766017e-118, 324.922}, Case{3.16227766017e-264, 445.143}}) {
    const double q = ChiSquareQuantile(c.p, c.df);
    ASSERT_NE(q, kUndefinedResult) << c.p << " " << c.df;
    EXPECT_NEAR(ChiSquareCdf(q, c.df), c.p, kSearchTolerance * c.p) << c.p << " " << c.df;
  }
}

TEST(ChiSquareQuantileTest, WilsonHilfertyBeyondTheSwitch) {
  WorstCase worst("ChiSquareQuantile");
  for (double df : {kChiSquareNormalDf, 3e5}) {
    const boost::math::chi_squared dist(df);
    for (double e = -10.0; e <= std::log10(0.5); e += 0.01) {
      for (double p : {std::pow(10.0, e), 1.0 - std::pow(10.0, e)}) {
        worst.Record({p, df}, boost::math::cdf(dist, ChiSquareQuantile(p, df)), p,
                     WilsonHilfertyCdfBound(df));
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(ChiSquareQuantileTest, TableValuesEndsAndRefusals) {
  // df = 1 carries the polynomial's error of Gamma(1.5): 4e-8 in P, 6e-7 in x.
  EXPECT_NEAR(ChiSquareQuantile(0.95, 1.0), 3.8414588, 1e-6);
  EXPECT_NEAR(ChiSquareQuantile(0.95, 10.0), 18.307038, 5e-6);
  EXPECT_EQ(ChiSquareQuantile(0.0, 4.0), 0.0);
  EXPECT_EQ(ChiSquareQuantile(-0.5, 4.0), 0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double p, df;
  };
  for (const Case& c : {Case{1.0, 4.0}, Case{1.5, 4.0}, Case{nan, 4.0}, Case{0.5, nan},
                        Case{0.5, 0.0}, Case{0.5, -3.0}}) {
    ResetMathDomainErrors();
    EXPECT_EQ(ChiSquareQuantile(c.p, c.df), kUndefinedResult) << c.p << " " << c.df;
    EXPECT_STREQ(LastMathDomainError(), "ChiSquareQuantile");
  }
  for (const Case& c : {Case{nan, 4.0}, Case{2.0, nan}, Case{2.0, 0.0}, Case{2.0, -1.0}}) {
    EXPECT_EQ(ChiSquareCdf(c.p, c.df), kUndefinedResult) << c.p << " " << c.df;
  }
  ResetMathDomainErrors();
}

}  // namespace
