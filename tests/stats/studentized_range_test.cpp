// StudentizedRangeCdf, StudentizedRangeQuantile and StudentizedRangeStart on the grid of the
// classical tables (r = 2..20, nu = 1..20, 24, 30, 40, 60, 120, p = 0.90, 0.95, 0.99), against
// exact quantiles made by reference/make_studentized_range_table.cpp.
#include <gtest/gtest.h>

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

TEST(StudentizedRangeQuantileTest, TwoSamplesAreTheTQuantile) {
  for (double nu : {1.0, 5.0, 30.0, 1e3}) {
    for (double p : {0.5, 0.9, 0.95, 0.99}) {
      EXPECT_EQ(StudentizedRangeQuantile(nu, 2.0, p),
                std::sqrt(2.0) * StudentTQuantile(1.0 - 0.5 * (1.0 - p), nu));
    }
  }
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
  // Far from the tables' probabilities the search still ends with a number.
  for (double p : {1e-6, 0.05, 0.5, 0.999999}) {
    EXPECT_TRUE(std::isfinite(StudentizedRangeQuantile(10.0, 4.0, p))) << p;
  }
  ResetMathDomainErrors();
}

}  // namespace
