// StudentTCdf and StudentTQuantile against Boost.Math: the t branch within IncompleteBeta's
// errors, Hill's algorithm within its measured accuracy, the normal limit beyond the switch.
#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

#include "accuracy.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"
#include "stats/normal.h"
#include "stats/student_t.h"

namespace {

using stats_testing::IncompleteBetaErrorBound;
using stats_testing::WorstCase;

constexpr double kPi = 3.14159265358979323846;
// NormalCdf's published error (A&S 26.2.17) and AS 70's, which the normal limit and Hill's
// normal deviate carry.
constexpr double kNormalCdfError = 7.5e-8;
constexpr double kNormalQuantileError = 1.51e-8;

// The distance between the t and the normal distribution functions is at most 0.16/df.
double NormalLimitBound(double df) {
  return 0.16 / df + kNormalCdfError;
}

// IncompleteBeta's errors, and the rounding of x = df/(df + t^2), which near t = 0 moves t by
// df eps/(2|t|), or by all of |t| once t^2 is below df eps (the density is at most 0.4).
double CdfBound(double t, double df) {
  if (df > kStudentDfNormalLimit) return NormalLimitBound(df);
  const double x = df / (df + t * t);
  const double exact = boost::math::ibeta(df / 2.0, 0.5, x);
  const double shift = std::fmin(std::fabs(t), df * 1.2e-16 / (2.0 * std::fabs(t)));
  return 0.5 * IncompleteBetaErrorBound(x, df / 2.0, 0.5, exact) + 0.4 * shift + 2.3e-16;
}

TEST(StudentTCdfTest, TBranchStaysWithinIncompleteBetaErrors) {
  WorstCase worst("StudentTCdf");
  for (double df : {1.0, 1.5, 2.0, 3.0, 4.5, 7.0, 10.0, 30.0, 100.0, 1000.0, 4e4}) {
    const boost::math::students_t dist(df);
    for (double t = -60.0; t <= 60.0; t += 0.01) {
      worst.Record({t, df}, StudentTCdf(t, df), boost::math::cdf(dist, t), CdfBound(t, df));
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(StudentTCdfTest, NormalLimitBeyondTheSwitchKeepsTheTails) {
  // Beyond the switch the t distribution is the normal one to a relative (t^4 + ...)/(4 df), below
  // 1e-10 down to the smallest tails: the normal tail of Cody's approximations, in both tails.
  WorstCase worst("StudentTCdf beyond the switch");
  for (double df : {std::nextafter(kStudentDfNormalLimit, HUGE_VAL), 1e18}) {
    const boost::math::students_t_distribution<long double> dist(df);
    for (double t = -37.0; t <= 37.0; t += 0.37) {
      EXPECT_EQ(StudentTCdf(t, df), NormalUpperTail(-t));
      worst.RecordRelative({t, df}, StudentTCdf(t, df),
                           static_cast<double>(boost::math::cdf(dist, t)), 1e-10);
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(StudentTCdfTest, CentreAndSymmetry) {
  for (double df : {0.3, 1.0, 2.0, 9.5, 1e3, 1e7}) {
    EXPECT_EQ(StudentTCdf(0.0, df), 0.5) << df;
    for (double t : {1e-5, 0.7, 3.0, 40.0, 1e200}) {
      EXPECT_NEAR(StudentTCdf(-t, df), 1.0 - StudentTCdf(t, df), 1.2e-16) << t << " " << df;
    }
    EXPECT_EQ(StudentTCdf(-HUGE_VAL, df), 0.0);
    EXPECT_EQ(StudentTCdf(HUGE_VAL, df), 1.0);
  }
}

// Hill's algorithm: measured relative errors by degrees of freedom (CACM 396 states none), and
// AS 70's absolute error, which dominates near t = 0.
double HillRelativeBound(double df) {
  if (df == 1.0 || df == 2.0) return 1e-13;
  if (df < 5.0) return 3.5e-4;
  if (df < 10.0) return 1.9e-4;
  return 1.1e-4;
}

TEST(StudentTQuantileTest, HillStaysWithinItsMeasuredAccuracy) {
  WorstCase worst("StudentTQuantile");
  for (double df : {1.0, 2.0, 3.0, 3.5, 4.0, 5.0, 6.5, 9.0, 10.0, 25.0, 120.0, 1000.0, 1e5,
                    kStudentDfNormalLimit}) {
    const boost::math::students_t dist(df);
    for (double e = -8.0; e <= std::log10(0.99); e += 0.002) {
      const double tail = std::pow(10.0, e);  // two-sided
      for (double p : {1.0 - tail / 2.0, tail / 2.0}) {
        const double exact = boost::math::quantile(dist, p);
        worst.Record({p, df}, StudentTQuantile(p, df), exact,
                     HillRelativeBound(df) * std::fabs(exact) + kNormalQuantileError);
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(StudentTQuantileTest, BelowThreeDegreesOfFreedomTheDistributionFunctionIsInverted) {
  // Hill's general formulas were 2.6% off at df = 1.5 and gave -0.2586 for -0.0157 at p = 0.495,
  // df = 1.0001; now his value starts a search on StudentTCdf, whose Gamma polynomial error
  // (3.4e-7) is what remains.
  WorstCase worst("StudentTQuantile");
  for (double df : {1.0001, 1.2, 1.5, 2.5, 2.999}) {
    const boost::math::students_t dist(df);
    for (double e = -12.0; e <= std::log10(0.99); e += 0.05) {
      for (double p : {std::pow(10.0, e) / 2.0, 1.0 - std::pow(10.0, e) / 2.0, 0.495}) {
        worst.RecordRelative({p, df}, StudentTQuantile(p, df), boost::math::quantile(dist, p),
                             2e-6);
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
  // No jump at df = 1, where the exact Cauchy form takes over.
  for (double p : {0.01, 0.3, 0.495, 0.9}) {
    EXPECT_NEAR(StudentTQuantile(p, 1.0 + 1e-9) / StudentTQuantile(p, 1.0), 1.0, 1e-6) << p;
  }
}

TEST(StudentTQuantileTest, SmallestTailsStayFiniteOrAreRefused) {
  // df = 2: -sqrt(2/(P (2 - P)) - 2) for P = 2e-320 is -7.07e159, not -infinity.
  EXPECT_NEAR(StudentTQuantile(1e-320, 2.0) / -7.0710678118654755e159, 1.0, 1e-3);
  // df = 1: -1/(pi 1e-320) lies beyond the doubles.
  ResetMathDomainErrors();
  EXPECT_EQ(StudentTQuantile(1e-320, 1.0), kUndefinedResult);
  EXPECT_STREQ(LastMathDomainError(), "StudentTQuantile");
  ResetMathDomainErrors();
}

TEST(StudentTQuantileTest, PinsHillsConstantsAndTheExactForms) {
  // Hill's normal-based branch with the lower-tail deviate of P/2: 2.22813886 (exact
  // 2.22813885); with the upper deviate in its place it would give 2.2281398.
  EXPECT_NEAR(StudentTQuantile(0.975, 10.0), 2.22813886, 2e-8);
  EXPECT_NEAR(StudentTQuantile(0.975, 1.0), std::tan(0.475 * kPi), 1e-12);
  EXPECT_NEAR(StudentTQuantile(0.975, 2.0), std::sqrt(2.0 / 0.0975 - 2.0), 1e-13);
  for (double df : {1.0, 2.0, 3.0, 17.0, 1e3}) {
    EXPECT_NEAR(StudentTQuantile(0.025, df), -StudentTQuantile(0.975, df), 1e-12) << df;
  }
  // The tail is taken from p itself, so a tiny p keeps its quantile.
  EXPECT_NEAR(StudentTQuantile(1e-300, 1.0), -1.0 / (kPi * 1e-300), 1e285);
}

TEST(StudentTQuantileTest, MarkersAndRefusals) {
  ResetMathDomainErrors();
  EXPECT_EQ(StudentTQuantile(0.9, 0.0), kUndefinedResult);
  EXPECT_EQ(StudentTQuantile(0.9, -0.0), kUndefinedResult);
  EXPECT_EQ(MathDomainErrorCount(), 0u);
  EXPECT_EQ(StudentTQuantile(0.0, 5.0), kNormalQuantileAtZero);
  EXPECT_EQ(StudentTQuantile(1.0, 5.0), kNormalQuantileAtOne);
  EXPECT_EQ(StudentTQuantile(1.0, 1e7), kNormalQuantileAtOne);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double p, df;
  };
  for (const Case& c : {Case{nan, 5.0}, Case{0.5, nan}, Case{1.5, 5.0}, Case{-0.5, 5.0},
                        Case{0.9, -3.0}, Case{1e-300, 0.01}}) {
    ResetMathDomainErrors();
    EXPECT_EQ(StudentTQuantile(c.p, c.df), kUndefinedResult) << c.p << " " << c.df;
    EXPECT_EQ(MathDomainErrorCount(), 1u) << c.p << " " << c.df;
  }
  for (const Case& c : {Case{nan, 5.0}, Case{1.0, 0.0}, Case{1.0, -1.0}, Case{1.0, nan}}) {
    EXPECT_EQ(StudentTCdf(c.p, c.df), kUndefinedResult) << c.p << " " << c.df;
  }
  ResetMathDomainErrors();
}

}  // namespace
