// FDensity, FCdf, FQuantile, BetaQuantile, NoncentralFCdf and the Gauss-Legendre rule.
#include <gtest/gtest.h>

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <exception>
#include <limits>

#include "accuracy.h"
#include "stats/beta_quantile.h"
#include "stats/beta_tails.h"
#include "stats/chi_square.h"
#include "stats/f_distribution.h"
#include "stats/gauss_legendre.h"
#include "stats/incomplete_beta.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"
#include "stats/noncentral_f.h"
#include "stats/root_search.h"
#include "stats/student_t.h"

namespace {

using stats_testing::IncompleteBetaErrorBound;
using stats_testing::LogGammaErrorBound;
using stats_testing::WorstCase;

TEST(FDensityTest, KeepsItsRelativeDigitsIntoBothTails) {
  // A relative error of a few ulps of the logarithm's terms: the density's own sensitivity to
  // the rounding of x, about (a + b)/2 ulps far out, and that of the deviances.
  WorstCase worst("FDensity");
  for (double a : {0.3, 1.0, 2.0, 3.0, 7.5, 30.0, 400.0, 1e6}) {
    for (double b : {0.5, 1.0, 2.0, 5.0, 20.0, 1000.0, 1e8}) {
      // (Boost's density, in double and in long double, is itself up to 1e-12 off at a = 400,
      // b = 2, where mpmath agrees with this routine to 1e-16)
      const boost::math::fisher_f_distribution<long double> dist(a, b);
      for (double e = -6.0; e <= 4.0; e += 0.005) {
        const double x = std::pow(10.0, e);
        const double exact =
            static_cast<double>(boost::math::pdf(dist, static_cast<long double>(x)));
        if (exact < 1e-300) continue;
        worst.RecordRelative({x, a, b}, FDensity(x, a, b), exact, 2.2e-16 * (a + b + 40.0) + 2e-12);
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
  EXPECT_EQ(FDensity(0.0, 3.0, 4.0), 0.0);
  EXPECT_EQ(FDensity(0.0, 2.0, 4.0), 1.0);
  EXPECT_EQ(FDensity(0.0, 1.0, 4.0), HUGE_VAL);
  EXPECT_EQ(FDensity(-1.0, 3.0, 4.0), 0.0);
  EXPECT_EQ(FDensity(HUGE_VAL, 3.0, 4.0), 0.0);
  // far in the tail the density is small, not floored (1.72e-244 in mpmath)
  EXPECT_NEAR(FDensity(0.3, 1e10, 1000.0), 1.720828570062308e-244, 1e-252);
  EXPECT_GT(FDensity(1e80, 3.0, 4.0), 0.0);
}

// Relative error of the quadrature's density constant: LogGamma at a/2, b/2 and (a + b)/2.
double DensityRelativeBound(double a, double b) {
  return LogGammaErrorBound(a / 2.0) + LogGammaErrorBound(b / 2.0) +
         LogGammaErrorBound((a + b) / 2.0) + 1e-14;
}

TEST(FCdfTest, QuadratureOfASmoothDensityStaysWithinItsConstantsErrors) {
  WorstCase worst("FCdf");
  for (double a : {2.0, 3.0, 5.0, 10.0, 30.0, 100.0, 500.0}) {
    for (double b : {1.0, 2.0, 3.0, 5.0, 10.0, 30.0, 100.0, 1000.0}) {
      const boost::math::fisher_f dist(a, b);
      for (double e = -3.0; e <= 3.0; e += 0.005) {
        const double x = std::pow(10.0, e);
        // The density's relative error times the part integrated, and the rule's own error,
        // which depends on the integrand's power x^(f/2 - 1) at 0 (f = a, or b after the
        // reflection above x = 1): smooth for even f, a root singularity for odd f.
        const double exact = boost::math::cdf(dist, x);
        const double part = x <= 1.0 ? exact : 1.0 - exact;
        const double first = x <= 1.0 ? a : b;
        const double rule = std::fmod(first, 2.0) == 0.0 ? 1e-11 : 1.2e-5;
        worst.Record(
            {x, a, b}, FCdf(x, a, b), exact,
            part * std::fmax(DensityRelativeBound(a, b), DensityRelativeBound(b, a)) + rule);
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(FCdfTest, SingularDensityBelowTwoDegreesOfFreedom) {
  // For 1 < a < 2 the density grows like x^(a/2 - 1) at 0, which the 32-point rule does not
  // integrate well: errors near 1e-3, the accuracy of the quadrature there.
  WorstCase worst("FCdf");
  for (double b : {1.5, 5.0, 100.0}) {
    const boost::math::fisher_f dist(1.5, b);
    for (double x = 0.01; x <= 100.0; x *= 1.05) {
      worst.Record({x, 1.5, b}, FCdf(x, 1.5, b), boost::math::cdf(dist, x), 1.5e-3);
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(FCdfTest, ReflectionTheIncompleteBetaAndEnds) {
  // Outside the quadrature's region (a from 4 to 7) the incomplete beta, also for a = 1 (where
  // the t form's 2 (P - 1/2) lost a small probability's digits) and below 1.
  WorstCase worst("FCdf");
  for (double a : {0.5, 1.0, 2.0, 4.5, 12.0}) {
    for (double b : {0.7, 1.0, 4.0, 30.0}) {
      const boost::math::fisher_f_distribution<long double> exact(a, b);
      for (double x : {1e-8, 0.01, 0.5, 1.0, 3.0, 250.0}) {
        worst.RecordRelative({x, a, b}, FCdf(x, a, b),
                             static_cast<double>(boost::math::cdf(exact, x)),
                             a >= 4.0 && a <= 7.0 && b >= 4.0 ? 1e-6 : 1e-9);
        EXPECT_NEAR(FCdf(x, a, b) + FCdf(1.0 / x, b, a), 1.0, 1e-6) << x << " " << a << " " << b;
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
  EXPECT_EQ(FCdf(0.0, 4.0, 4.0), 0.0);
  EXPECT_EQ(FCdf(HUGE_VAL, 4.0, 4.0), 1.0);
  for (double a : {0.0, -1.0, HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
    ResetMathDomainErrors();
    EXPECT_EQ(FCdf(2.0, a, 4.0), kUndefinedResult) << a;
    EXPECT_STREQ(LastMathDomainError(), "FCdf");
  }
  EXPECT_EQ(FCdf(std::numeric_limits<double>::quiet_NaN(), 4.0, 4.0), kUndefinedResult);
  ResetMathDomainErrors();
}

// BetaQuantile's search ends with the residual in the smaller tail at most kSearchTolerance times
// that tail's probability, or with the root between neighbouring doubles (a step of the density
// times an ulp of x or 1 - x), plus IncompleteBeta's rounding, absolute above x = 1/2.
double BetaSearchTolerance(double x, double a, double b, double p) {
  double density = HUGE_VAL;
  try {
    density = boost::math::pdf(boost::math::beta_distribution<double>(a, b), x);
  } catch (const std::exception&) {  // a pole at 0 or 1
  }
  const double step = 2.3e-16 * std::fmin(x, 1.0 - x);
  return kSearchTolerance * std::fmin(p, 1.0 - p) + 2.0 * density * step + 4.5e-16;
}

TEST(BetaQuantileTest, MeetsItsSearchTolerances) {
  WorstCase residual("BetaQuantile residual");
  WorstCase exact("BetaQuantile");
  const double shapes[] = {0.5, 0.8, 1.0, 2.0, 2.5, 5.0, 15.0, 60.0, 400.0};
  for (double a : shapes) {
    for (double b : shapes) {
      for (double e = -6.0; e <= std::log10(0.5); e += 0.02) {
        for (double p : {std::pow(10.0, e), 1.0 - std::pow(10.0, e)}) {
          // The residual on the tail p lies in, at the point the search returned (the smaller
          // of x and 1 - x is the one searched, the other its complement): BetaTails there,
          // to which IncompleteBeta's lower tail below x = 1/2 may add its own error.
          double complement;
          const double x = BetaQuantileAndComplement(p, a, b, &complement);
          const bool upper = p > 0.5;
          const double aim = upper ? 1.0 - p : p;
          const BetaPoint point{x, complement, std::log(x), std::log(complement)};
          double lower;
          double upperTail;
          ASSERT_TRUE(BetaTails(point, a, b, &lower, &upperTail)) << p << " " << a << " " << b;
          const double got = upper ? upperTail : lower;
          const double searched = std::fmin(x, complement);
          const double tolerance =
              BetaSearchTolerance(searched, upper ? b : a, upper ? a : b, aim) +
              (!upper && x <= 0.5 ? IncompleteBetaErrorBound(x, a, b, lower) : 0.0);
          // IncompleteBeta's error where the search ended and where it should have.
          // (at the smaller coordinate, which holds the point's digits)
          const double part = complement < 0.5 ? (upper ? boost::math::ibeta(b, a, complement)
                                                        : boost::math::ibetac(b, a, complement))
                                               : (upper ? boost::math::ibetac(a, b, x)
                                                        : boost::math::ibeta(a, b, x));
          const double wanted = boost::math::ibeta_inv(a, b, p);
          const double functionError =
              IncompleteBetaErrorBound(x, a, b, upper ? 1.0 - part : part) +
              IncompleteBetaErrorBound(wanted, a, b, p);
          residual.Record({p, a, b}, got, aim, tolerance);
          exact.Record({p, a, b}, part, aim, tolerance + functionError);
        }
      }
    }
  }
  EXPECT_TRUE(residual.Passed()) << residual;
  EXPECT_TRUE(exact.Passed()) << exact;
}

TEST(BetaQuantileTest, EndsTinyQuantilesAndRefusals) {
  EXPECT_EQ(BetaQuantile(1.0, 2.0, 3.0), 1.0);
  EXPECT_EQ(BetaQuantile(1.5, 2.0, 3.0), 1.0);
  EXPECT_EQ(BetaQuantile(0.0, 2.0, 3.0), 0.0);
  EXPECT_EQ(BetaQuantile(-1.0, 2.0, 3.0), 0.0);
  // Quantiles far below 1e-14 keep their digits (relative to p through IncompleteBeta's
  // polynomial error, 3.4e-7 per Gamma value at most 2).
  for (double a : {0.3, 2.0}) {
    for (double p : {1e-300, 1e-30, 1e-15, 1e-8}) {
      if (a == 0.3 && p == 1e-300) continue;  // below the doubles, next
      const double x = BetaQuantile(p, a, 5.0);
      EXPECT_NEAR(boost::math::ibeta(a, 5.0, x) / p, 1.0, 2e-6) << p << " " << a;
    }
  }
  // The quantile of 1e-300 is 1e-1000 for a = 0.3: 0, the double nearest to it.
  EXPECT_EQ(BetaQuantile(1e-300, 0.3, 5.0), 0.0);
  EXPECT_NEAR(BetaQuantile(1e-10, 0.1, 5.0) / boost::math::ibeta_inv(0.1, 5.0, 1e-10), 1.0, 1e-4);
  ResetMathDomainErrors();
  EXPECT_EQ(BetaQuantile(0.5, 0.0, 3.0), kUndefinedResult);
  EXPECT_EQ(BetaQuantile(std::numeric_limits<double>::quiet_NaN(), 2.0, 3.0), kUndefinedResult);
  EXPECT_STREQ(LastMathDomainError(), "BetaQuantile");
  ResetMathDomainErrors();
}

TEST(FQuantileTest, InverseBetaBranchMeetsTheSearchTolerances) {
  WorstCase worst("FQuantile");
  for (double a : {2.0, 3.0, 5.0, 10.0, 30.0, 100.0, 5000.0}) {
    for (double b : {2.0, 3.0, 6.0, 25.0, 200.0, 5000.0}) {
      const boost::math::fisher_f dist(a, b);
      for (double e = -6.0; e <= std::log10(0.5); e += 0.02) {
        for (double p : {std::pow(10.0, e), 1.0 - std::pow(10.0, e)}) {
          const double q = FQuantile(p, a, b);
          // The beta variable behind q, and the errors of the search and of IncompleteBeta at
          // the point reached and at the exact one.
          const double l = a * q / (a * q + b);
          const double part = boost::math::ibeta(a / 2.0, b / 2.0, l);
          const double wanted = boost::math::ibeta_inv(a / 2.0, b / 2.0, p);
          const double bound = BetaSearchTolerance(l, a / 2.0, b / 2.0, p) +
                               std::fmax(IncompleteBetaErrorBound(l, a / 2.0, b / 2.0, part),
                                         IncompleteBetaErrorBound(wanted, a / 2.0, b / 2.0, p)) +
                               4.5e-16;
          worst.Record({p, a, b}, boost::math::cdf(dist, q), p, bound);
        }
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

TEST(FQuantileTest, TFormsAndLimitForms) {
  // The t quantile serves where its two-sided tail carries p's digits (p >= 1/2 for a = 1,
  // p <= 1/2 for b = 1) and Hill's approximation is good to 3e-7 (the other df from 20); below,
  // where it erred by 2.4e-5 at 3 df, the inverse beta keeps 1e-7.
  for (double p : {0.01, 0.5, 0.95}) {
    for (double df : {20.0, 50.0}) {
      const double t = StudentTQuantile((1.0 - p) / 2.0, df);
      if (p >= 0.5) {
        EXPECT_EQ(FQuantile(p, 1.0, df), t * t);
      }
      const double u = StudentTQuantile(p / 2.0, df);
      if (p <= 0.5) {
        EXPECT_EQ(FQuantile(p, df, 1.0), 1.0 / (u * u));
      }
    }
    for (double df : {1.0, 3.0, 4.5, 10.0}) {
      const double exact = boost::math::quantile(boost::math::fisher_f(1.0, df), p);
      EXPECT_NEAR(FQuantile(p, 1.0, df), exact, 1e-7 * exact) << p << " " << df;
      const double mirrored = boost::math::quantile(boost::math::fisher_f(df, 1.0), p);
      EXPECT_NEAR(FQuantile(p, df, 1.0), mirrored, 1e-7 * mirrored) << p << " " << df;
    }
  }
  // Beyond kAsymptoticLimit the limit forms err by the order of 1/df (normal form, both large)
  // and of b/a (chi-square form, only a large).
  const double large = 2.0 * kAsymptoticLimit;
  struct Case {
    double a, b, bound;
  };
  for (const Case& c :
       {Case{large, large, 4e-4}, Case{large, 10.0, 2e-6}, Case{10.0, large, 2e-6}}) {
    const boost::math::fisher_f dist(c.a, c.b);
    for (double p : {0.001, 0.05, 0.5, 0.95, 0.999}) {
      EXPECT_NEAR(boost::math::cdf(dist, FQuantile(p, c.a, c.b)), p, c.bound) << c.a << " " << c.b;
    }
  }
  EXPECT_EQ(FQuantile(0.0, 3.0, 4.0), 0.0);
  EXPECT_EQ(FQuantile(1.0, 3.0, 4.0), kUndefinedResult);
  ResetMathDomainErrors();
}

TEST(NoncentralFCdfTest, ExactValuesBothTailsAndTheCentralCase) {
  // The exact values of the reference sheet (computed there with SciPy's ncf; Tiku's
  // approximation, which the routine no longer is, gave 0.152507 ... 0.467950) and Boost's
  // non_central_f in both tails, the lower tail for a = 1 and b near 2 among them.
  struct Case {
    double a, b, lambda, x, exact;
  };
  for (const Case& c :
       {Case{3, 20, 5, 1, 0.154690}, Case{3, 20, 5, 2, 0.403130}, Case{3, 20, 5, 5, 0.852133},
        Case{4, 30, 10, 2, 0.208420}, Case{4, 30, 10, 3, 0.430888}, Case{1, 10, 2, 1, 0.324239},
        Case{1, 10, 2, 2, 0.482552}}) {
    const double phi = std::sqrt(c.lambda / (c.a + 1.0));
    EXPECT_NEAR(NoncentralFCdf(c.x, c.a, c.b, phi), c.exact, 6e-7) << c.a << " " << c.x;
  }
  WorstCase worst("NoncentralFCdf and its upper tail");
  for (double a : {1.0, 2.5, 8.0}) {
    for (double b : {0.7, 2.004126191535862, 12.0, 300.0}) {
      for (double phi : {0.05, 0.6114378430544979, 3.0}) {
        const double lambda = (a + 1.0) * phi * phi;
        const boost::math::non_central_f_distribution<long double> exact(a, b, lambda);
        for (double x : {1.6e-4, 0.3, 2.0, 40.0}) {
          const double lower = static_cast<double>(boost::math::cdf(exact, x));
          const double upper =
              static_cast<double>(boost::math::cdf(boost::math::complement(exact, x)));
          worst.RecordRelative({x, a, b, phi}, NoncentralFCdf(x, a, b, phi), lower, 1e-9);
          worst.RecordRelative({x, a, b, phi}, NoncentralFUpperTail(x, a, b, phi), upper, 1e-9);
        }
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
  for (double x : {0.3, 1.0, 2.5, 8.0}) {
    EXPECT_NEAR(NoncentralFCdf(x, 4.0, 12.0, 0.0), FCdf(x, 4.0, 12.0), 1e-6);
  }
  EXPECT_EQ(NoncentralFCdf(std::numeric_limits<double>::quiet_NaN(), 3.0, 20.0, 0.5),
            kUndefinedResult);
  EXPECT_EQ(NoncentralFCdf(1.0, 0.0, 20.0, 0.5), kUndefinedResult);
  ResetMathDomainErrors();
  // Degrees of freedom near the smallest doubles (found by the stats arguments fuzzer as a NaN):
  // refused.
  ResetMathDomainErrors();
  EXPECT_EQ(NoncentralFUpperTail(5.076788892991393e-116, 4.989922681155e-312,
                                 6.406665904585923e-145, 32.50211397059091),
            kUndefinedResult);
  EXPECT_STREQ(LastMathDomainError(), "NoncentralFUpperTail");
  ResetMathDomainErrors();
}

TEST(GaussLegendreTest, WeightsSumToTwoAndTheRuleIsExactToDegree63) {
  double weights = 0.0;
  for (int k = 0; k < kGaussLegendreHalf; ++k) weights += 2.0 * kGaussLegendreWeights[k];
  EXPECT_NEAR(weights, 2.0, 4e-16);
  // Over [0, 2] the rule maps onto [-1, 1] with x = 1 + t: integrate t^62 and t^63.
  EXPECT_NEAR(GaussLegendreFromZero(2.0, [](double x) { return std::pow(x - 1.0, 62.0); }),
              2.0 / 63.0, 1e-15);
  EXPECT_NEAR(GaussLegendreFromZero(2.0, [](double x) { return std::pow(x - 1.0, 63.0); }), 0.0,
              1e-15);
}

}  // namespace
