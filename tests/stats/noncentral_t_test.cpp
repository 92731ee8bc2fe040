// NoncentralTCdf against Boost.Math's non_central_t in long double and against R's pt(ncp =)
// (reference/noncentral_t_r_table.inc, made by make_noncentral_t_r_table.R); the symmetry of the
// two tails; and the refusals.
#include <gtest/gtest.h>

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

#include "accuracy.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"
#include "stats/noncentral_t.h"

namespace {

using stats_testing::WorstCase;

struct RRow {
  double t, df, delta, p;
};
const RRow kRTable[] = {
#include "reference/noncentral_t_r_table.inc"
};

TEST(NoncentralTCdfTest, AgreesWithBoostAndWithR) {
  // Boost over t, df and delta of both signs, to 2e-11 absolute (AS 243's error bound is 1e-12;
  // the incomplete beta's continued fraction loses about df/2 times the rounding near x = 1, 5e-12
  // at df = 1e6), and in relative terms in the tails that both series sum from positive terms
  // (t and delta of one sign).
  WorstCase absolute("NoncentralTCdf against Boost (absolute)");
  WorstCase relative("NoncentralTCdf against Boost, tails of one sign (relative)");
  for (double df : {0.7, 1.0, 3.0, 10.0, 60.0, 1e3, 1e6}) {
    for (double delta : {-25.0, -4.0, -1.0, 0.0, 0.3, 2.0, 8.0, 40.0}) {
      const boost::math::non_central_t_distribution<long double> exact(df, delta);
      for (double t : {-50.0, -6.0, -1.5, -0.2, 0.0, 0.7, 2.0, 5.0, 12.0, 45.0, 300.0}) {
        const double lower = static_cast<double>(boost::math::cdf(exact, t));
        const double upper =
            static_cast<double>(boost::math::cdf(boost::math::complement(exact, t)));
        absolute.Record({t, df, delta}, NoncentralTCdf(t, df, delta), lower, 2e-11);
        absolute.Record({t, df, delta}, NoncentralTUpperTail(t, df, delta), upper, 2e-11);
        if ((t >= 0.0) == (delta >= 0.0) && lower > 1e-290 && upper > 1e-290) {
          relative.RecordRelative({t, df, delta}, NoncentralTCdf(t, df, delta), lower, 1e-9);
          relative.RecordRelative({t, df, delta}, NoncentralTUpperTail(t, df, delta), upper, 1e-9);
        }
      }
    }
  }
  EXPECT_TRUE(absolute.Passed()) << absolute;
  EXPECT_TRUE(relative.Passed()) << relative;
  WorstCase r("NoncentralTCdf against R's pt(ncp =)");
  for (const RRow& row : kRTable) {
    r.Record({row.t, row.df, row.delta}, NoncentralTCdf(row.t, row.df, row.delta), row.p, 1e-11);
  }
  EXPECT_TRUE(r.Passed()) << r;
}

TEST(NoncentralTCdfTest, CentralCaseSymmetryAndEnds) {
  for (double df : {1.0, 4.5, 30.0}) {
    const boost::math::students_t_distribution<long double> central(df);
    for (double t : {-3.0, -0.4, 0.0, 1.1, 7.0}) {
      const double exact = static_cast<double>(boost::math::cdf(central, t));
      EXPECT_NEAR(NoncentralTCdf(t, df, 0.0), exact, 1e-14 * exact) << t << " " << df;
      // Pr(T <= t; delta) = Pr(T >= -t; -delta)
      EXPECT_NEAR(NoncentralTCdf(t, df, 1.7), NoncentralTUpperTail(-t, df, -1.7), 1e-15);
    }
  }
  EXPECT_EQ(NoncentralTCdf(HUGE_VAL, 5.0, 3.0), 1.0);
  EXPECT_EQ(NoncentralTCdf(-HUGE_VAL, 5.0, 3.0), 0.0);
  // t and df near the ends of the doubles (the series' largest term had lain where a step of 1
  // no longer moves a double index, and the call never returned; a term overflowed to a NaN).
  EXPECT_EQ(NoncentralTCdf(1e300, 1e100, 100.0), 1.0);
  EXPECT_EQ(NoncentralTCdf(-1e300, 1e300, 7.0), 0.0);
  EXPECT_EQ(NoncentralTUpperTail(-1e300, 1e100, 7.0), 1.0);
  EXPECT_EQ(NoncentralTCdf(-5.5764837593385256e305, 6.078579784335485e199, 0.5), 0.0);
  // A noncentrality of 60, where AS 243's first weight e^(-delta^2/2) underflows.
  const boost::math::non_central_t_distribution<long double> far(20.0, 60.0);
  EXPECT_NEAR(NoncentralTCdf(55.0, 20.0, 60.0), static_cast<double>(boost::math::cdf(far, 55.0)),
              1e-12);
}

TEST(NoncentralTCdfTest, RefusesArgumentsWithoutAValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Arguments {
    double t, df, delta;
  };
  for (const Arguments& a :
       {Arguments{nan, 3.0, 1.0}, Arguments{1.0, 0.0, 1.0}, Arguments{1.0, -2.0, 1.0},
        Arguments{1.0, HUGE_VAL, 1.0}, Arguments{1.0, 3.0, nan}, Arguments{1.0, 3.0, 1e200}}) {
    ResetMathDomainErrors();
    EXPECT_EQ(NoncentralTCdf(a.t, a.df, a.delta), kUndefinedResult) << a.t << " " << a.df;
    EXPECT_STREQ(LastMathDomainError(), "NoncentralTCdf");
  }
  ResetMathDomainErrors();
}

}  // namespace
