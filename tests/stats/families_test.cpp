// The twenty-two families: the contract every row keeps, each family against Boost.Math, the
// markers, and the guards against rows and probabilities that have no value.
#include <gtest/gtest.h>

#include <boost/math/distributions.hpp>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "accuracy.h"
#include "stats/families.h"
#include "stats/markers.h"
#include "stats/normal.h"

namespace {

using stats_testing::ChiSquareCdfErrorBound;
using stats_testing::GammaRelativeErrorBound;
using stats_testing::IncompleteBetaErrorBound;
using stats_testing::LogGammaErrorBound;
using stats_testing::WorstCase;

// Relative error of a Gamma value below 2 (the polynomial of A&S 6.1.36).
const double kGammaRelativeBelowTwo = GammaRelativeErrorBound(1.5);
namespace bm = boost::math;

const double kNan = std::numeric_limits<double>::quiet_NaN();

struct Member {
  DistributionFamily family;
  std::vector<double> row;  // p0.., filled to four doubles and prepared by Prepared()
  bool counting;
  // Largest |cdf(quantile(p)) - p| allowed: the accuracy with which the family's quantile
  // inverts its own distribution function (the two may rest on different routines).
  double inversion;
};

std::vector<double> Prepared(DistributionFamily family, std::vector<double> row) {
  row.resize(kFamilyRowLength, 0.0);
  PrepareFamilyParameters(family, row.data(), 1);
  return row;
}
std::vector<double> Prepared(const Member& member) {
  return Prepared(member.family, member.row);
}

// One or two members per family. The inversion tolerances: closed forms invert to rounding
// (the normal and lognormal to AS 70 against 26.2.17, 1e-7); the beta and chi-square quantiles
// invert the very function they search, to their search tolerance (1e-10 of the smaller tail); the
// t quantile is Hill's, 1e-4 relative; Erlang and gamma invert a chi-square built on Gamma values
// (Stirling's error of Gamma(2.5) for the shape 2.5) against an exact sum or a quadrature; the F
// quantile inverts the beta function against the quadrature of the density over [0, x].
const std::vector<Member>& Members() {
  static const std::vector<Member> members = {
      {kFamilyExponential, {2.0}, false, 1e-14},
      {kFamilySmallestExtremeValue, {1.0, 2.0}, false, 1e-14},
      {kFamilyLognormal, {3.0, 1.5}, false, 1e-7},
      {kFamilyNormal, {10.0, 2.0}, false, 1e-7},
      {kFamilyWeibull, {1.5, 2.0}, false, 1e-14},
      {kFamilyWeibull, {0.7, 1.0}, false, 1e-14},
      {kFamilyPoisson, {4.5}, true, 0.0},
      {kFamilyPoisson, {80.0}, true, 0.0},
      {kFamilyBeta, {2.0, 5.0}, false, 1e-10},
      {kFamilyBeta, {0.7, 0.6}, false, 1e-10},
      {kFamilyChiSquare, {5.0}, false, 1e-7},
      {kFamilyChiSquare, {1.0}, false, 5e-7},
      {kFamilyErlang, {3.0, 0.5}, false, 2e-6},
      {kFamilyBernoulli, {0.3}, true, 0.0},
      {kFamilyBinomial, {0.3, 20.0}, true, 0.0},
      {kFamilyF, {5.0, 12.0}, false, 2e-3},
      {kFamilyGamma, {2.5, 1.5}, false, 3e-5},
      {kFamilyLaplace, {1.0, 2.0}, false, 1e-14},
      {kFamilyLogistic, {0.0, 1.0}, false, 1e-14},
      {kFamilyDiscreteUniform, {1.0, 6.0}, true, 0.0},
      {kFamilyDiscreteUniform, {-5.0, 5.0}, true, 0.0},
      {kFamilyGeometric, {0.2}, true, 0.0},
      {kFamilyStudentT, {7.0}, false, 1e-5},
      {kFamilyPareto, {2.5}, false, 1e-14},
      {kFamilyTriangular, {0.0, 1.0, 4.0}, false, 1e-14},
      {kFamilyTriangular, {0.0, 0.0, 2.0}, false, 1e-14},
      {kFamilyUniform, {-1.0, 3.0}, false, 1e-14},
      {kFamilyNegativeBinomial, {0.4, 3.0}, true, 0.0},
  };
  return members;
}

std::string Describe(DistributionFamily family, const std::vector<double>& row) {
  std::string text = FamilyName(family);
  for (double p : row) text += " " + std::to_string(p);
  return text;
}
std::string Describe(const Member& member) {
  return Describe(member.family, member.row);
}

TEST(FamilyContractTest, EveryFamilyHasARow) {
  std::vector<bool> seen(kFamilyCount, false);
  for (const Member& member : Members()) seen[member.family] = true;
  for (int family = 0; family < kFamilyCount; ++family) {
    EXPECT_TRUE(seen[family]) << family;
    EXPECT_STRNE(FamilyName(family), "") << family;
    EXPECT_GE(FamilyParameterCount(family), 1) << family;
  }
}

TEST(FamilyContractTest, DistributionFunctionNeverDecreasesAndDensityIsNotNegative) {
  for (const Member& member : Members()) {
    const std::vector<double> row = Prepared(member);
    double upper = kNan;
    double lower = kNan;
    EXPECT_EQ(FamilyRange(member.family, 0, row.data(), &upper, &lower), 1);
    ASSERT_LT(lower, upper) << Describe(member);
    double previous = 0.0;
    for (int i = 0; i <= 1000; ++i) {
      const double x = lower + (upper - lower) * i / 1000.0;
      const double density = FamilyDensity(member.family, 0, row.data(), x);
      if (density != kUndefinedResult && density != kMissingValue) {
        EXPECT_GE(density, 0.0) << Describe(member) << " x=" << x;
      }
      const double cdf = FamilyCdf(member.family, 0, row.data(), x);
      EXPECT_GE(cdf, previous) << Describe(member) << " x=" << x;
      EXPECT_LE(cdf, 1.0) << Describe(member) << " x=" << x;
      previous = cdf;
    }
  }
}

TEST(FamilyContractTest, QuantileInvertsTheDistributionFunction) {
  for (const Member& member : Members()) {
    const std::vector<double> row = Prepared(member);
    WorstCase worst(Describe(member));
    for (double e = -6.0; e <= std::log10(0.5); e += 0.05) {
      for (double p : {std::pow(10.0, e), 1.0 - std::pow(10.0, e)}) {
        const double q = FamilyQuantile(member.family, 0, row.data(), p);
        if (member.counting) {
          // The smallest whole k whose distribution function reaches p.
          EXPECT_EQ(q, std::floor(q)) << Describe(member) << " p=" << p;
          EXPECT_GE(FamilyCdf(member.family, 0, row.data(), q), p) << Describe(member) << p;
          EXPECT_LT(FamilyCdf(member.family, 0, row.data(), q - 1.0), p) << Describe(member) << p;
        } else {
          worst.Record({p}, FamilyCdf(member.family, 0, row.data(), q), p, member.inversion);
        }
      }
    }
    if (!member.counting) {
      EXPECT_TRUE(worst.Passed()) << worst;
    }
  }
}

// Each family against its Boost.Math counterpart: density (or probability) and distribution
// function at points across the display range, to the accuracy of the routine it is built on.
struct Oracle {
  DistributionFamily family;
  std::vector<double> row;
  bool counting;
  std::function<double(double)> density;
  std::function<double(double)> cdf;
  std::function<double(double)> density_relative;  // relative error allowed in the density at x
  std::function<double(double)>
      cdf_absolute;  // absolute error allowed in the distribution function
};

// A bound that does not depend on x.
std::function<double(double)> Fixed(double bound) {
  return [bound](double) { return bound; };
}

TEST(FamilyOracleTest, DensityAndDistributionFunctionMatchBoost) {
  const bm::exponential exponential(0.5);
  const bm::extreme_value largest(-1.0, 2.0);  // the smallest extreme value, reflected
  const double logMean = std::log(9.0 / std::sqrt(2.25 + 9.0));
  const bm::lognormal lognormal(logMean, std::sqrt(std::log((2.25 + 9.0) / 9.0)));
  const bm::normal normal(10.0, 2.0);
  const bm::weibull weibull(1.5, 2.0);
  const bm::poisson poisson(80.0);
  const bm::beta_distribution<> beta(2.0, 5.0);
  const bm::chi_squared chi_square(5.0);
  const bm::gamma_distribution<> erlang(3.0, 2.0);
  const bm::binomial binomial(20.0, 0.3);
  const bm::fisher_f f(6.0, 12.0);
  const bm::gamma_distribution<> gamma(2.5, 1.0 / 1.5);
  const bm::laplace laplace(1.0, 0.5);
  const bm::logistic logistic(0.0, std::sqrt(3.0) / 3.14159265358979323846);
  const bm::geometric geometric(0.2);
  const bm::students_t t(7.0);
  const bm::pareto pareto(1.0, 2.5);
  const bm::triangular triangular(0.0, 1.0, 4.0);
  const bm::uniform uniform(-1.0, 3.0);
  const bm::negative_binomial negative_binomial(3.0, 0.4);
  const bm::bernoulli bernoulli(0.3);
  // The density's error where it rests on LogGamma constants (Stirling's error at small
  // arguments: ln Gamma(2.5), ln Gamma(3), ln Gamma(4), ...); the distribution functions' that
  // of the routine they call.
  const std::vector<Oracle> oracles = {
      {kFamilyExponential,
       {2.0},
       false,
       [&](double x) { return bm::pdf(exponential, x); },
       [&](double x) { return bm::cdf(exponential, x); },
       Fixed(1e-14),
       Fixed(1e-15)},
      {kFamilySmallestExtremeValue,
       {1.0, 2.0},
       false,
       [&](double x) { return bm::pdf(largest, -x); },
       [&](double x) { return 1.0 - bm::cdf(largest, -x); },
       Fixed(1e-13),
       Fixed(1e-15)},
      {kFamilyLognormal,
       {3.0, 1.5},
       false,
       [&](double x) { return bm::pdf(lognormal, x); },
       [&](double x) { return bm::cdf(lognormal, x); },
       Fixed(1e-13),
       Fixed(7.5e-8)},
      {kFamilyNormal,
       {10.0, 2.0},
       false,
       [&](double x) { return bm::pdf(normal, x); },
       [&](double x) { return bm::cdf(normal, x); },
       Fixed(1e-13),
       Fixed(7.5e-8)},
      {kFamilyWeibull,
       {1.5, 2.0},
       false,
       [&](double x) { return bm::pdf(weibull, x); },
       [&](double x) { return bm::cdf(weibull, x); },
       Fixed(1e-13),
       Fixed(1e-15)},
      {kFamilyPoisson,
       {80.0},
       true,
       [&](double x) { return bm::pdf(poisson, x); },
       [&](double x) { return bm::cdf(poisson, std::floor(x)); },
       [](double x) { return LogGammaErrorBound(x + 1.0); },
       Fixed(1e-13)},
      {kFamilyBeta,
       {2.0, 5.0},
       false,
       [&](double x) { return bm::pdf(beta, x); },
       [&](double x) { return bm::cdf(beta, x); },
       Fixed(3.0 * kGammaRelativeBelowTwo),
       [&](double x) { return IncompleteBetaErrorBound(x, 2.0, 5.0, bm::cdf(beta, x)); }},
      {kFamilyChiSquare,
       {5.0},
       false,
       [&](double x) { return bm::pdf(chi_square, x); },
       [&](double x) { return bm::cdf(chi_square, x); },
       Fixed(LogGammaErrorBound(2.5)),
       [](double x) { return ChiSquareCdfErrorBound(x, 5.0); }},
      {kFamilyErlang,
       {3.0, 0.5},
       false,
       [&](double x) { return bm::pdf(erlang, x); },
       [&](double x) { return bm::cdf(erlang, x); },
       Fixed(LogGammaErrorBound(3.0)),
       Fixed(1e-14)},
      {kFamilyBinomial,
       {0.3, 20.0},
       true,
       [&](double x) { return bm::pdf(binomial, x); },
       [&](double x) { return bm::cdf(binomial, std::floor(x)); },
       [](double x) {
         return LogGammaErrorBound(x + 1.0) + LogGammaErrorBound(21.0 - x) +
                LogGammaErrorBound(21.0);
       },
       Fixed(2.0 * LogGammaErrorBound(3.0) + LogGammaErrorBound(21.0))},
      {kFamilyF,
       {6.0, 12.0},
       false,
       [&](double x) { return bm::pdf(f, x); },
       [&](double x) { return bm::cdf(f, x); },
       Fixed(LogGammaErrorBound(3.0) + LogGammaErrorBound(6.0) + LogGammaErrorBound(9.0)),
       Fixed(2e-3)},
      {kFamilyGamma,
       {2.5, 1.5},
       false,
       [&](double x) { return bm::pdf(gamma, x); },
       [&](double x) { return bm::cdf(gamma, x); },
       Fixed(LogGammaErrorBound(2.5)),
       Fixed(2e-5)},
      {kFamilyLaplace,
       {1.0, 2.0},
       false,
       [&](double x) { return bm::pdf(laplace, x); },
       [&](double x) { return bm::cdf(laplace, x); },
       Fixed(1e-14),
       Fixed(1e-15)},
      {kFamilyLogistic,
       {0.0, 1.0},
       false,
       [&](double x) { return bm::pdf(logistic, x); },
       [&](double x) { return bm::cdf(logistic, x); },
       Fixed(1e-13),
       Fixed(1e-15)},
      {kFamilyGeometric,
       {0.2},
       true,
       [&](double x) { return bm::pdf(geometric, x); },
       [&](double x) { return bm::cdf(geometric, std::floor(x)); },
       Fixed(1e-13),
       Fixed(1e-15)},
      {kFamilyStudentT,
       {7.0},
       false,
       [&](double x) { return bm::pdf(t, x); },
       [&](double x) { return bm::cdf(t, x); },
       Fixed(LogGammaErrorBound(4.0) + LogGammaErrorBound(3.5) + 1e-14),
       [](double x) {
         const double u = 7.0 / (7.0 + x * x);
         return 0.5 * IncompleteBetaErrorBound(u, 3.5, 0.5, bm::ibeta(3.5, 0.5, u)) + 1e-15;
       }},
      {kFamilyPareto,
       {2.5},
       false,
       [&](double x) { return bm::pdf(pareto, x); },
       [&](double x) { return bm::cdf(pareto, x); },
       Fixed(1e-14),
       Fixed(1e-15)},
      {kFamilyTriangular,
       {0.0, 1.0, 4.0},
       false,
       [&](double x) { return bm::pdf(triangular, x); },
       [&](double x) { return bm::cdf(triangular, x); },
       Fixed(1e-14),
       Fixed(1e-15)},
      {kFamilyUniform,
       {-1.0, 3.0},
       false,
       [&](double x) { return bm::pdf(uniform, x); },
       [&](double x) { return bm::cdf(uniform, x); },
       Fixed(1e-15),
       Fixed(1e-15)},
      {kFamilyNegativeBinomial,
       {0.4, 3.0},
       true,
       [&](double x) { return bm::pdf(negative_binomial, x - 3.0); },
       [&](double x) { return bm::cdf(negative_binomial, std::floor(x) - 3.0); },
       [](double x) {
         return LogGammaErrorBound(x) + LogGammaErrorBound(x - 2.0) + LogGammaErrorBound(3.0);
       },
       Fixed(1e-13)},
      {kFamilyBernoulli,
       {0.3},
       true,
       [&](double x) { return bm::pdf(bernoulli, x); },
       [&](double x) { return bm::cdf(bernoulli, std::floor(x)); },
       Fixed(1e-15),
       Fixed(1e-15)},
  };
  for (const Oracle& oracle : oracles) {
    const std::vector<double> row = Prepared(oracle.family, oracle.row);
    const DistributionFamily family = oracle.family;
    double upper = 0.0;
    double lower = 0.0;
    FamilyRange(family, 0, row.data(), &upper, &lower);
    WorstCase density(Describe(oracle.family, oracle.row) + " density");
    WorstCase cdf(Describe(oracle.family, oracle.row) + " cdf");
    for (int i = 0; i <= 400; ++i) {
      double x = lower + (upper - lower) * i / 400.0;
      if (oracle.counting) x = std::floor(x);
      if (x <= 0.0 &&
          (family == kFamilyLognormal || family == kFamilyF || family == kFamilyWeibull ||
           family == kFamilyChiSquare || family == kFamilyGamma)) {
        continue;  // the density's value at 0 is a stand-in, not the oracle's
      }
      const double exactDensity = oracle.density(x);
      density.Record({x}, FamilyDensity(family, 0, row.data(), x), exactDensity,
                     oracle.density_relative(x) * exactDensity + 1e-300);
      cdf.Record({x}, FamilyCdf(family, 0, row.data(), x), oracle.cdf(x), oracle.cdf_absolute(x));
    }
    EXPECT_TRUE(density.Passed()) << density;
    EXPECT_TRUE(cdf.Passed()) << cdf;
  }
}

// The Weibull density is (k/eta) t^(k-1) e^(-t^k) with t = x/eta where t, t^k and the value
// are well inside the doubles, and the exponential of its logarithm near their ends: both forms
// against Boost over shapes, scales and points from 1e-300 to far in the upper tail, each within
// the rounding of an exponent the size of t^k and of ln f.
TEST(FamilyOracleTest, WeibullDensityInBothOfItsForms) {
  WorstCase worst("Weibull density");
  for (double k : {0.01, 0.3, 1.0, 1.5, 5.0}) {
    for (double eta : {1e-3, 1.0, 1e3}) {
      const std::vector<double> row = Prepared(kFamilyWeibull, {k, eta});
      const bm::weibull weibull(k, eta);
      for (double x = 1e-300; x < 1e6; x *= 7.3) {
        const double want = bm::pdf(weibull, x);
        if (!(want > 1e-290 && want < 1e290)) continue;  // beyond SafeExp's range
        const double power = std::pow(x / eta, k);
        const double bound = 2.3e-16 * (8.0 + 2.0 * power + 2.0 * std::fabs(std::log(want)));
        worst.RecordRelative({k, eta, x}, FamilyDensity(kFamilyWeibull, 0, row.data(), x), want,
                             bound);
      }
    }
  }
  EXPECT_TRUE(worst.Passed()) << worst;
}

// The survival function is the upper tail formed directly: with the distribution function it
// adds up to 1 over each member's range, and far out it keeps the digits that 1 minus the
// distribution function loses (the lines among them).
TEST(FamilySurvivalTest, ComplementsTheDistributionFunctionAndKeepsFarTails) {
  for (const Member& member : Members()) {
    const std::vector<double> row = Prepared(member);
    double upper = 0.0;
    double lower = 0.0;
    FamilyRange(member.family, 0, row.data(), &upper, &lower);
    for (int i = 0; i <= 40; ++i) {
      double x = lower + (upper - lower) * i / 40.0;
      if (member.counting) x = std::floor(x);
      const double cdf = FamilyCdf(member.family, 0, row.data(), x);
      const double survival = FamilySurvival(member.family, 0, row.data(), x);
      EXPECT_NEAR(cdf + survival, 1.0, 1e-6) << Describe(member) << " x=" << x;
      EXPECT_GE(survival, 0.0);
    }
  }
  struct Far {
    DistributionFamily family;
    std::vector<double> row;
    double x;
    double exact;
    double relative = 1e-12;  // the t family's 4e-7: its incomplete beta's LogGamma
  };
  const Far far[] = {
      {kFamilyNormal, {0.0, 1.0}, 8.0, 6.2209605742717841e-16},
      {kFamilyChiSquare,
       {5.0},
       100.0,
       static_cast<double>(
           bm::cdf(bm::complement(bm::chi_squared_distribution<long double>(5), 100)))},
      {kFamilyPoisson, {1e7}, 10020123.0, 9.9877187045381083e-11},
      {kFamilyStudentT,
       {7.0},
       40.0,
       static_cast<double>(
           bm::cdf(bm::complement(bm::students_t_distribution<long double>(7), 40))),
       4e-7},
      {kFamilyGamma,
       {2.5, 1.5},
       60.0,
       static_cast<double>(
           bm::cdf(bm::complement(bm::gamma_distribution<long double>(2.5, 1.0 / 1.5), 60.0L)))},
      {kFamilyBinomial,
       {0.3, 20.0},
       17.0,
       static_cast<double>(
           bm::cdf(bm::complement(bm::binomial_distribution<long double>(20, 0.3), 17)))},
  };
  for (const Far& f : far) {
    const std::vector<double> row = Prepared(f.family, f.row);
    EXPECT_NEAR(FamilySurvival(f.family, 0, row.data(), f.x), f.exact, f.relative * f.exact)
        << Describe(f.family, f.row) << " x=" << f.x;
  }
  // Far below, the Erlang distribution function without a floor under x: about (r x)^2/2.
  const std::vector<double> erlang = Prepared(kFamilyErlang, {2.0, 1e8});
  EXPECT_NEAR(FamilyCdf(kFamilyErlang, 0, erlang.data(), 1e-12), 4.9996666791663517e-09, 1e-21);
}

TEST(FamilyMarkersTest, OutsideTheSupport) {
  struct Case {
    DistributionFamily family;
    std::vector<double> row;
    double x;
    double density;
  };
  const std::vector<Case> cases = {
      {kFamilyExponential, {2.0}, -1.0, kUndefinedResult},
      {kFamilyLognormal, {3.0, 1.5}, 0.0, kUndefinedResult},
      {kFamilyWeibull, {1.5, 2.0}, 0.0, kMissingValue},
      {kFamilyBeta, {2.0, 5.0}, 1.5, kMissingValue},
      {kFamilyBeta, {2.0, 5.0}, -0.5, kMissingValue},
      {kFamilyChiSquare, {5.0}, -1.0, kUndefinedResult},
      {kFamilyErlang, {3.0, 0.5}, -1.0, kUndefinedResult},
      {kFamilyBernoulli, {0.3}, 2.0, kUndefinedResult},
      {kFamilyBinomial, {0.3, 20.0}, 21.0, kUndefinedResult},
      {kFamilyF, {5.0, 12.0}, -1.0, kUndefinedResult},
      {kFamilyGamma, {0.5, 1.0}, 0.0, kUndefinedResult},
      {kFamilyGamma, {-1.0, 1.0}, 1.0, kUndefinedResult},  // not a gamma row
      {kFamilyDiscreteUniform, {1.0, 6.0}, 7.0, kUndefinedResult},
      {kFamilyPareto, {2.5}, 0.5, kUndefinedResult},
      {kFamilyTriangular, {0.0, 1.0, 4.0}, 4.5, kMissingValue},
      {kFamilyUniform, {-1.0, 3.0}, 3.5, kMissingValue},
      {kFamilyNegativeBinomial, {0.4, 3.0}, 2.0, kUndefinedResult},
  };
  for (const Case& c : cases) {
    const std::vector<double> row = Prepared(c.family, c.row);
    EXPECT_EQ(FamilyDensity(c.family, 0, row.data(), c.x), c.density)
        << Describe(c.family, c.row) << " x=" << c.x;
  }
  // Inside the support at its edge the values are defined.
  const std::vector<double> gamma_one = Prepared(kFamilyGamma, {1.0, 2.5});
  EXPECT_EQ(FamilyDensity(kFamilyGamma, 0, gamma_one.data(), 0.0), 2.5);
  const std::vector<double> erlang_one = Prepared(kFamilyErlang, {1.0, 2.5});
  EXPECT_EQ(FamilyDensity(kFamilyErlang, 0, erlang_one.data(), 0.0), 2.5);
  const std::vector<double> f = Prepared(kFamilyF, {5.0, 12.0});
  const double atZero = FamilyDensity(kFamilyF, 0, f.data(), 0.0);
  EXPECT_TRUE(std::isfinite(atZero));  // evaluated at 1e-100
  EXPECT_GE(atZero, 0.0);
}

TEST(FamilyQuantileTest, EndsOfTheProbabilityRange) {
  for (const Member& member : Members()) {
    const std::vector<double> row = Prepared(member);
    const DistributionFamily family = member.family;
    double expectedAtOne = kMissingValue;
    if (family == kFamilyBernoulli) expectedAtOne = 1.0;
    if (family == kFamilyBinomial) expectedAtOne = row[1];
    if (family == kFamilyDiscreteUniform || family == kFamilyUniform) expectedAtOne = row[1];
    if (family == kFamilyTriangular) expectedAtOne = row[2];
    EXPECT_EQ(FamilyQuantile(family, 0, row.data(), 1.0), expectedAtOne) << Describe(member);
    EXPECT_EQ(FamilyQuantile(family, 0, row.data(), 1.5), expectedAtOne) << Describe(member);
  }
  const std::vector<double> normal = Prepared(kFamilyNormal, {10.0, 2.0});
  EXPECT_EQ(FamilyQuantile(kFamilyNormal, 0, normal.data(), 0.0), kMissingValue);
  EXPECT_EQ(FamilyQuantile(kFamilyNormal, 0, normal.data(), -0.0), kMissingValue);
  const std::vector<double> exponential = Prepared(kFamilyExponential, {2.0});
  EXPECT_EQ(FamilyQuantile(kFamilyExponential, 0, exponential.data(), 0.0), 0.0);
  const std::vector<double> triangular = Prepared(kFamilyTriangular, {0.0, 1.0, 4.0});
  EXPECT_EQ(FamilyQuantile(kFamilyTriangular, 0, triangular.data(), -0.5), 0.0);
  EXPECT_EQ(FamilyQuantile(kFamilyNormal, 0, normal.data(), -0.5), kUndefinedResult);
}

TEST(FamilyRelationsTest, EdgeCasesOfTheFamilies) {
  const std::vector<double> poisson = Prepared(kFamilyPoisson, {4.5});
  EXPECT_EQ(FamilyCdf(kFamilyPoisson, 0, poisson.data(), 2.7),
            FamilyCdf(kFamilyPoisson, 0, poisson.data(), 2.0));

  const std::vector<double> erlang = Prepared(kFamilyErlang, {3.0, 0.5});
  const std::vector<double> gamma = Prepared(kFamilyGamma, {3.0, 0.5});
  for (double p : {0.001, 0.2, 0.5, 0.9, 0.999}) {
    EXPECT_EQ(FamilyQuantile(kFamilyErlang, 0, erlang.data(), p),
              FamilyQuantile(kFamilyGamma, 0, gamma.data(), p));
  }
  for (double x : {0.01, 1.0, 6.0, 30.0}) {
    const double e = FamilyDensity(kFamilyErlang, 0, erlang.data(), x);
    EXPECT_NEAR(FamilyDensity(kFamilyGamma, 0, gamma.data(), x), e, 1e-14 * e);
  }

  // Continuous at the mode: both branches give (p1 - p0)/(p2 - p0).
  const std::vector<double> triangular = Prepared(kFamilyTriangular, {0.0, 1.0, 4.0});
  EXPECT_NEAR(FamilyCdf(kFamilyTriangular, 0, triangular.data(), 1.0), 0.25, 1e-16);
  EXPECT_NEAR(FamilyCdf(kFamilyTriangular, 0, triangular.data(), std::nextafter(1.0, 2.0)), 0.25,
              1e-15);
  // A mode at the lowest value: the first branch's 0/0 is not reached.
  const std::vector<double> right = Prepared(kFamilyTriangular, {0.0, 0.0, 2.0});
  EXPECT_EQ(FamilyDensity(kFamilyTriangular, 0, right.data(), 0.0), 1.0);
  EXPECT_EQ(FamilyCdf(kFamilyTriangular, 0, right.data(), 0.0), 0.0);

  // The logistic distribution function reaches 1 in its far upper tail (not SafeExp's 0).
  const std::vector<double> logistic = Prepared(kFamilyLogistic, {0.0, 1.0});
  EXPECT_EQ(FamilyCdf(kFamilyLogistic, 0, logistic.data(), 1e4), 1.0);

  // The integral of a density from 0: the normal's is the distribution function less one half;
  // the Bernoulli's outside 0 and 1 is kUndefinedResult, counted as 0.
  const std::vector<double> normal = Prepared(kFamilyNormal, {0.0, 1.0});
  EXPECT_NEAR(FamilyCdfByQuadrature(kFamilyNormal, 0, normal.data(), 1.5),
              bm::cdf(bm::normal(), 1.5) - 0.5, 1e-13);
  const std::vector<double> bernoulli = Prepared(kFamilyBernoulli, {0.3});
  const double integral = FamilyCdfByQuadrature(kFamilyBernoulli, 0, bernoulli.data(), 5.0);
  EXPECT_GT(integral, 0.9);
  EXPECT_LT(integral, 1.1);
}

TEST(FamilyRelationsTest, RowsAreReadAtTheirIndex) {
  // Two normal rows side by side: index 4 reads the second.
  std::vector<double> rows = {0.0, 1.0, 0.0, 0.0, 10.0, 2.0, 0.0, 0.0};
  PrepareFamilyParameters(kFamilyNormal, rows.data(), 2);
  EXPECT_EQ(FamilyCdf(kFamilyNormal, 4, rows.data(), 10.0), 0.5);
  EXPECT_EQ(FamilyQuantile(kFamilyNormal, 4, rows.data(), 0.5), 10.0);
  std::vector<double> lognormal = {3.0, 1.5, 0.0, 0.0, 1.0, 0.5, 0.0, 0.0};
  PrepareFamilyParameters(kFamilyLognormal, lognormal.data(), 2);
  EXPECT_NEAR(lognormal[6], std::log(1.0 / std::sqrt(1.25)), 1e-15);
  EXPECT_NEAR(lognormal[7], std::sqrt(std::log(1.25)), 1e-15);
}

TEST(FamilyGuardsTest, RowsAndArgumentsWithoutAValue) {
  struct Case {
    DistributionFamily family;
    std::vector<double> row;
  };
  const std::vector<Case> refused = {
      {kFamilyExponential, {0.0}},
      {kFamilyNormal, {0.0, -1.0}},
      {kFamilyNormal, {kNan, 1.0}},
      {kFamilyPoisson, {-2.0}},
      {kFamilyBeta, {0.0, 1.0}},
      {kFamilyBernoulli, {1.5}},
      {kFamilyBinomial, {0.3, 2.5}},
      {kFamilyBinomial, {0.3, 1e9}},
      {kFamilyErlang, {0.5, 1.0}},
      {kFamilyDiscreteUniform, {6.0, 1.0}},
      {kFamilyGeometric, {0.0}},
      {kFamilyTriangular, {0.0, 5.0, 4.0}},
      {kFamilyUniform, {1.0, 1.0}},
      {kFamilyNegativeBinomial, {1.0, 3.0}},
      {kFamilyStudentT, {HUGE_VAL}},
      {kFamilyLognormal, {1e300, 1e-300}},  // sd/mean below the doubles: a point mass
  };
  for (const Case& c : refused) {
    std::vector<double> row = c.row;
    row.resize(kFamilyRowLength, 0.0);
    PrepareFamilyParameters(c.family, row.data(), 1);
    EXPECT_EQ(FamilyDensity(c.family, 0, row.data(), 1.0), kUndefinedResult) << c.family;
    EXPECT_EQ(FamilyCdf(c.family, 0, row.data(), 1.0), kUndefinedResult) << c.family;
    EXPECT_EQ(FamilyQuantile(c.family, 0, row.data(), 0.5), kUndefinedResult) << c.family;
  }
  const std::vector<double> normal = Prepared(kFamilyNormal, {0.0, 1.0});
  EXPECT_EQ(FamilyDensity(kFamilyNormal, 0, normal.data(), kNan), kUndefinedResult);
  EXPECT_EQ(FamilyCdf(kFamilyNormal, 0, normal.data(), kNan), kUndefinedResult);
  EXPECT_EQ(FamilyQuantile(kFamilyNormal, 0, normal.data(), kNan), kUndefinedResult);
  for (DistributionFamily family : {-1, 22, 1000}) {
    EXPECT_EQ(FamilyDensity(family, 0, normal.data(), 0.5), kUndefinedResult);
    EXPECT_EQ(FamilyCdf(family, 0, normal.data(), 0.5), kUndefinedResult);
    EXPECT_EQ(FamilyQuantile(family, 0, normal.data(), 0.5), kUndefinedResult);
    double upper = 7.0;
    double lower = 7.0;
    EXPECT_EQ(FamilyRange(family, 0, normal.data(), &upper, &lower), 1);
    EXPECT_EQ(upper, 7.0);
    EXPECT_EQ(lower, 7.0);
  }
}

TEST(FamilyGuardsTest, CountingSearchesEnd) {
  // A p the sum cannot reach in double precision, a mean too large to sum, a probability so
  // small that 1 - p is 1, and a range too wide to step through: each ends at once.
  const double almostOne = std::nextafter(1.0, 0.0);
  const std::vector<double> poisson = Prepared(kFamilyPoisson, {5.0});
  const double q = FamilyQuantile(kFamilyPoisson, 0, poisson.data(), almostOne);
  EXPECT_TRUE(q == kMissingValue || FamilyCdf(kFamilyPoisson, 0, poisson.data(), q) >= almostOne);
  // A mean beyond any running sum is searched for on its tails.
  const std::vector<double> huge = Prepared(kFamilyPoisson, {1e12});
  EXPECT_NEAR(FamilyQuantile(kFamilyPoisson, 0, huge.data(), 0.5), 1e12, 1.0);
  const std::vector<double> large = Prepared(kFamilyPoisson, {1e4});
  EXPECT_NEAR(FamilyQuantile(kFamilyPoisson, 0, large.data(), 0.5), 1e4, 1.0);
  EXPECT_NEAR(FamilyCdf(kFamilyPoisson, 0, large.data(), 1e4), bm::cdf(bm::poisson(1e4), 1e4),
              1e-11);
  const std::vector<double> geometric = Prepared(kFamilyGeometric, {1e-300});
  EXPECT_EQ(FamilyQuantile(kFamilyGeometric, 0, geometric.data(), 0.5), kMissingValue);
  const std::vector<double> wide = Prepared(kFamilyDiscreteUniform, {0.0, 1e15});
  EXPECT_NEAR(FamilyQuantile(kFamilyDiscreteUniform, 0, wide.data(), 0.5), 5e14, 1.0);
  const std::vector<double> below_zero = Prepared(kFamilyDiscreteUniform, {-5.0, 5.0});
  EXPECT_EQ(FamilyQuantile(kFamilyDiscreteUniform, 0, below_zero.data(), 0.05), -5.0);
  const std::vector<double> trials = Prepared(kFamilyNegativeBinomial, {1e-3, 2.0});
  const double k = FamilyQuantile(kFamilyNegativeBinomial, 0, trials.data(), 0.5);
  EXPECT_NEAR(k, bm::quantile(bm::negative_binomial(2.0, 1e-3), 0.5) + 2.0, 1.0);
}

}  // namespace
