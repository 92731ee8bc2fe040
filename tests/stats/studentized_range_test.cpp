// StudentizedRangeCdf, StudentizedRangeQuantile and StudentizedRangeStart on the grid of the
// classical tables (r = 2..20, nu = 1..20, 24, 30, 40, 60, 120, p = 0.90, 0.95, 0.99), against
// exact quantiles made by reference/make_studentized_range_table.cpp.
#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

#include "accuracy.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"
#include "stats/student_t.h"
#include "stats/studentized_range.h"
#include "stats/studentized_range_tails.h"

namespace {

using stats_testing::WorstCase;

struct Entry {
  double nu, r, p, q, density;
};

const Entry kTable[] = {
#include "reference/studentized_range_table.inc"
};

// AS 190's accuracy: |Delta P| at most 2.6e-4 for nu up to 120 (measured for the published
// routine; its worst at nu = 2, r = 2).
constexpr double kRangeAccuracy = 2.6e-4;

TEST(StudentizedRangeCdfTest, StaysWithinAS190sAccuracyOnTheTablesGrid) {
  // The grid includes nu = 1 and 2, whose chi constants are the exact 0.193064705 and
  // 0.293525326: the asymptotic series there (0.1942, 0.2936) would be off by 6e-3 in P.
  WorstCase standard("StudentizedRangeCdf step 0.45");
  WorstCase coarse("StudentizedRangeCdf step 0.9");
  for (const Entry& e : kTable) {
    standard.Record({e.nu, e.r, e.q}, StudentizedRangeCdf(e.nu, e.r, e.q, kRangeStandardStep), e.p,
                    kRangeAccuracy);
    // The coarse step is only used from kRangeCoarseDf degrees of freedom on.
    if (e.nu >= kRangeCoarseDf && e.p >= kRangeCoarseP) {
      coarse.Record({e.nu, e.r, e.q}, StudentizedRangeCdf(e.nu, e.r, e.q, 0.9), e.p,
                    kRangeAccuracy);
    }
  }
  EXPECT_TRUE(standard.Passed()) << standard;
  EXPECT_TRUE(coarse.Passed()) << coarse;
}

TEST(StudentizedRangeQuantileTest, StaysWithinAS190sAccuracyOnTheTablesGrid) {
  WorstCase worst("StudentizedRangeQuantile");
  for (const Entry& e : kTable) {
    // The probability error at the returned point, to first order in q - q_exact.
    const double q = StudentizedRangeQuantile(e.nu, e.r, e.p);
    worst.Record({e.nu, e.r, e.p}, e.p + e.density * (q - e.q), e.p, kRangeAccuracy);
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(StudentizedRangeCdfTest, TwoSamplesAreTheAbsoluteT) {
  // The range of two normals over s is |Z1 - Z2|/s = sqrt(2) |T|: P(Q <= q) = 2 F_t(q/sqrt(2)) - 1,
  // which the double integral meets to its accuracy for any nu (F_t from Boost.Math).
  WorstCase worst("StudentizedRangeCdf r = 2");
  for (double nu : {1.0, 2.0, 3.5, 10.0, 60.0, 1e3}) {
    const boost::math::students_t dist(nu);
    for (double q : {0.2, 1.0, 2.5, 4.0, 8.0, 20.0}) {
      worst.Record({nu, 2.0, q}, StudentizedRangeCdf(nu, 2.0, q, kRangeStandardStep),
                   2.0 * boost::math::cdf(dist, q / std::sqrt(2.0)) - 1.0, kRangeAccuracy);
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(StudentizedRangeQuantileTest, OutsideTheTunedProbabilitiesInvertsBothTails) {
  // AS 190.1 is tuned for 0.90..0.99; elsewhere the root of the integrated tails
  // (StudentizedRangeTails) is searched for, in the tail p lies in. Oracles: exact quantiles from
  // an independent quadrature.
  struct Case {
    double nu, r, p, q;
  };
  for (const Case& c : {Case{10.0, 10.0, 0.01, 1.3329}, Case{20.0, 20.0, 0.05, 2.4715}}) {
    EXPECT_NEAR(StudentizedRangeQuantile(c.nu, c.r, c.p), c.q, 2e-3) << c.nu << " " << c.r;
  }
  for (double nu : {1.5, 10.0}) {
    for (double p : {1e-6, 0.05, 0.5, 0.995, 0.999, 1.0 - 1e-9}) {
      const double q = StudentizedRangeQuantile(nu, 4.0, p);
      double lower;
      double upper;
      ASSERT_TRUE(StudentizedRangeTails(nu, 4.0, q, &lower, &upper)) << p;
      if (p < 0.5) {
        EXPECT_NEAR(lower, p, 1e-9 * p) << nu << " " << p;
      } else {
        EXPECT_NEAR(upper, 1.0 - p, 1e-9 * (1.0 - p)) << nu << " " << p;
      }
    }
  }
  // Far in the upper tail, where AS 190's truncated rows had levelled off 5.8e-5 below 1.
  const double q = StudentizedRangeQuantile(91.0, 54.56, 0.9999998980587291);
  EXPECT_NEAR(StudentizedRangeUpperTail(91.0, 54.56, q), 1.019412709e-7, 1e-9 * 1.019412709e-7);
}

TEST(StudentizedRangeQuantileTest, ReturnsAGoodStartUnchanged) {
  int returned = 0;
  for (const Entry& e : kTable) {
    // AS 190.1 serves where it is tuned and AS 190 is kept: from nu = 3 on
    if (e.r == 2.0 || e.nu < kRangeAs190LeastNu) continue;
    const double start = StudentizedRangeStart(e.nu, e.r, e.p);
    const double step = e.nu >= kRangeCoarseDf && e.p >= kRangeCoarseP ? 0.9 : kRangeStandardStep;
    if (std::fabs(StudentizedRangeCdf(e.nu, e.r, start, step) - e.p) <= kRangeStartCut) {
      EXPECT_EQ(StudentizedRangeQuantile(e.nu, e.r, e.p), start);
      ++returned;
    }
  }
  EXPECT_GT(returned, 0);
}

TEST(StudentizedRangeStartTest, PinsTheConstantsOfAS1902) {
  // With c1 = 0.8843 (AS 190.2); the value 0.8832 copied from another starting value gives
  // 5.19029, the rounded set (0.89, 0.237, 1.214, 1.21, 1.414) 4.67161 for nu = 10, r = 5.
  EXPECT_NEAR(StudentizedRangeStart(120.0, 20.0, 0.95), 5.1966405, 1e-6);
  EXPECT_NEAR(StudentizedRangeStart(10.0, 5.0, 0.95), 4.6546908, 1e-6);
}

TEST(StudentizedRangeTest, RefusesArgumentsWithoutAValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ResetMathDomainErrors();
  EXPECT_EQ(StudentizedRangeCdf(10.0, 3.0, 0.0, kRangeStandardStep), 0.0);
  EXPECT_EQ(StudentizedRangeCdf(10.0, 3.0, -2.0, kRangeStandardStep), 0.0);
  EXPECT_NEAR(StudentizedRangeCdf(10.0, 3.0, HUGE_VAL, kRangeStandardStep), 1.0, 1e-3);
  EXPECT_EQ(MathDomainErrorCount(), 0u);
  struct Case {
    double nu, r, x;
  };
  for (const Case& c :
       {Case{nan, 3.0, 0.9}, Case{10.0, nan, 0.9}, Case{10.0, 3.0, nan}, Case{0.0, 3.0, 0.9},
        Case{10.0, 1.5, 0.9}, Case{HUGE_VAL, 3.0, 0.9}, Case{-1.0, 3.0, 0.9},
        // more means than the integration's panels can hold (r = 1e300 had exhausted memory)
        Case{10.0, 1000.5, 0.9}, Case{10.0, 1e300, 0.9}}) {
    EXPECT_EQ(StudentizedRangeCdf(c.nu, c.r, c.x, kRangeStandardStep), kUndefinedResult);
    EXPECT_EQ(StudentizedRangeQuantile(c.nu, c.r, c.x), kUndefinedResult);
    EXPECT_EQ(StudentizedRangeStart(c.nu, c.r, c.x), kUndefinedResult);
  }
  EXPECT_EQ(StudentizedRangeQuantile(10.0, 3.0, 1.0), kUndefinedResult);
  EXPECT_EQ(StudentizedRangeQuantile(10.0, 3.0, 0.0), kUndefinedResult);
  EXPECT_EQ(StudentizedRangeCdf(10.0, 3.0, 2.0, 0.0), kUndefinedResult);
  // AS 190's rule has no probability for a step beyond the coarse one (it gave 2.07).
  EXPECT_EQ(StudentizedRangeCdf(10.0, 5.0, 4.0, 3.0), kUndefinedResult);
  EXPECT_STREQ(LastMathDomainError(), "StudentizedRangeCdf");
  // Below nu = 1 the integrated tails serve (AS 190's rule had given P = 28.9 at nu = 0.22);
  // for r = 2 the t quantile below df 1 is a search on the t tail.
  ResetMathDomainErrors();
  const double p = StudentizedRangeCdf(0.22, 10.9, 140.1, kRangeStandardStep);
  EXPECT_GT(p, 0.0);
  EXPECT_LT(p, 1.0);
  EXPECT_NEAR(StudentizedRangeQuantile(0.22, 10.9, p), 140.1, 1e-7 * 140.1);
  EXPECT_NEAR(StudentizedRangeQuantile(0.5, 2.0, 0.9),
              std::sqrt(2.0) * boost::math::quantile(boost::math::students_t(0.5), 0.95),
              3e-6 * 58.175);  // the t tail's 3.4e-7 of LogGamma, divided by df
  EXPECT_EQ(MathDomainErrorCount(), 0u);
  // A huge nu is the limit of nu = infinity, not the rounding of h + 1/2 - e^(2h)/2 (1.72), nor
  // panels narrower than the chi tails' digits (0.515 for 0.521 at nu = 1e30, a refusal after
  // seconds at 1e100), in both tails and in the quantile.
  EXPECT_NEAR(StudentizedRangeCdf(1e16, 5.0, 4.0, kRangeStandardStep),
              StudentizedRangeCdf(1e6, 5.0, 4.0, kRangeStandardStep), 1e-6);
  for (double nu : {1e30, 1e300}) {
    const double body = StudentizedRangeCdf(1e13, 100.0, 5.0, kRangeStandardStep);
    EXPECT_NEAR(StudentizedRangeCdf(nu, 100.0, 5.0, kRangeStandardStep), body, 1e-10 * body);
    const double tail = StudentizedRangeUpperTail(1e13, 10.0, 8.0);
    EXPECT_NEAR(StudentizedRangeUpperTail(nu, 10.0, 8.0), tail, 1e-9 * tail);
    EXPECT_NEAR(StudentizedRangeQuantile(nu, 10.0, 0.95), 4.4740683416475, 1e-12);
  }
  EXPECT_EQ(MathDomainErrorCount(), 0u);
  // Far out the upper tail falls as q^-nu (the chi scale's mass near 0): scales below e^-345,
  // whose chi argument underflows, count too (both tails had been 0 beyond q = 1e160 at nu = 0.3).
  const double far = StudentizedRangeUpperTail(0.3, 10.0, 1e100);
  EXPECT_NEAR(StudentizedRangeUpperTail(0.3, 10.0, 1e200), far * 1e-30, 1e-9 * far * 1e-30);
  const double lowest = StudentizedRangeCdf(0.001, 10.0, 1e300, kRangeStandardStep);
  EXPECT_NEAR(lowest + StudentizedRangeUpperTail(0.001, 10.0, 1e300), 1.0, 1e-13);
  EXPECT_GT(lowest, 0.4);
  EXPECT_LT(lowest, 0.6);
  // A quantile beyond the doubles (a lower tail at nu = 1e-10) is refused, not infinity.
  EXPECT_EQ(StudentizedRangeQuantile(1e-10, 100.0, 0.01), kUndefinedResult);
  ResetMathDomainErrors();
}

}  // namespace
