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

TEST(StudentizedRangeQuantileTest, OutsideTheTunedProbabilitiesInvertsTheDistributionFunction) {
  // AS 190.1 is tuned for 0.90..0.99; elsewhere the root of the library's own distribution
  // function is searched for. Oracles: exact quantiles from an independent quadrature.
  struct Case {
    double nu, r, p, q;
  };
  for (const Case& c : {Case{10.0, 10.0, 0.01, 1.3329}, Case{20.0, 20.0, 0.05, 2.4715}}) {
    const double q = StudentizedRangeQuantile(c.nu, c.r, c.p);
    EXPECT_NEAR(q, c.q, 2e-3) << c.nu << " " << c.r << " " << c.p;
    EXPECT_NEAR(StudentizedRangeCdf(c.nu, c.r, q, kRangeStandardStep), c.p, 1e-10 * c.p);
  }
  for (double p : {1e-6, 0.05, 0.5, 0.995, 0.999}) {
    const double q = StudentizedRangeQuantile(10.0, 4.0, p);
    EXPECT_NEAR(StudentizedRangeCdf(10.0, 4.0, q, kRangeStandardStep), p,
                1e-10 * std::fmin(p, 1.0 - p))
        << p;
  }
  // Beyond what the function reaches (it levels off 5.8e-5 below 1 here): refused.
  ResetMathDomainErrors();
  EXPECT_EQ(StudentizedRangeQuantile(91.0, 54.56, 0.9999998980587291), kUndefinedResult);
  EXPECT_STREQ(LastMathDomainError(), "StudentizedRangeQuantile");
  ResetMathDomainErrors();
}

TEST(StudentizedRangeQuantileTest, ReturnsAGoodStartUnchanged) {
  int returned = 0;
  for (const Entry& e : kTable) {
    if (e.r == 2.0) continue;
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
  for (const Case& c : {Case{nan, 3.0, 0.9}, Case{10.0, nan, 0.9}, Case{10.0, 3.0, nan},
                        Case{0.0, 3.0, 0.9}, Case{10.0, 1.5, 0.9}, Case{HUGE_VAL, 3.0, 0.9}}) {
    EXPECT_EQ(StudentizedRangeCdf(c.nu, c.r, c.x, kRangeStandardStep), kUndefinedResult);
    EXPECT_EQ(StudentizedRangeQuantile(c.nu, c.r, c.x), kUndefinedResult);
    EXPECT_EQ(StudentizedRangeStart(c.nu, c.r, c.x), kUndefinedResult);
  }
  EXPECT_EQ(StudentizedRangeQuantile(10.0, 3.0, 1.0), kUndefinedResult);
  EXPECT_EQ(StudentizedRangeQuantile(10.0, 3.0, 0.0), kUndefinedResult);
  EXPECT_EQ(StudentizedRangeCdf(10.0, 3.0, 2.0, 0.0), kUndefinedResult);
  // The rule has no probability for nu below 1 or a step beyond the coarse one (it gave 28.9
  // and 2.07); nor has the t quantile behind r = 2 for nu below 1.
  EXPECT_EQ(StudentizedRangeCdf(0.22, 10.9, 140.1, kRangeStandardStep), kUndefinedResult);
  EXPECT_EQ(StudentizedRangeCdf(10.0, 5.0, 4.0, 3.0), kUndefinedResult);
  EXPECT_EQ(StudentizedRangeQuantile(0.5, 2.0, 0.9), kUndefinedResult);
  EXPECT_STREQ(LastMathDomainError(), "StudentizedRangeQuantile");
  // A huge nu is the limit of nu = infinity, not the rounding of h + 1/2 - e^(2h)/2 (1.72).
  EXPECT_NEAR(StudentizedRangeCdf(1e16, 5.0, 4.0, kRangeStandardStep),
              StudentizedRangeCdf(1e6, 5.0, 4.0, kRangeStandardStep), 1e-6);
  ResetMathDomainErrors();
}

}  // namespace
