// The values the domain sweeps found plainly wrong (out of [0, 1], a marker used as a number, a
// search stopped far from its root, a wrong edge), each against an independent oracle: Boost.Math
// in long double, or the exact value where it is elementary.
#include <gtest/gtest.h>

#include <boost/math/distributions.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <functional>
#include <string>

#include "stats/distributions.h"

namespace {

namespace bm = boost::math;
using Ld = long double;

double Family(double (*routine)(DistributionFamily, int, const double*, double), int code,
              double p0, double p1, double x) {
  double row[kFamilyRowLength] = {p0, p1, 0.0, 0.0};
  PrepareFamilyParameters(code, row, 1);
  return routine(code, 0, row, x);
}

struct Case {
  std::string line;              // the statmod eval line
  std::function<double()> ours;  // the routine
  double oracle;                 // the independent value
  double tolerance;              // absolute, or relative when `relative`
  bool relative;
};

TEST(EdgeValuesTest, EachFoundValueMeetsItsOracle) {
  const Case cases[] = {
      {"IncompleteBeta 0.9691943605477316 6431.7537788945365 2.0029290330397718",
       [] { return IncompleteBeta(0.9691943605477316, 6431.7537788945365, 2.0029290330397718); },
       static_cast<double>(
           bm::ibeta(Ld(6431.7537788945365), Ld(2.0029290330397718), Ld(0.9691943605477316))),
       1e-6, false},
      {"IncompleteBeta 0.3 2.5 101", [] { return IncompleteBeta(0.3, 2.5, 101.0); },
       static_cast<double>(bm::ibeta(Ld(2.5), Ld(101), Ld(0.3))), 1e-6, false},
      {"IncompleteBeta 0.5 1e-310 1", [] { return IncompleteBeta(0.5, 1e-310, 1.0); }, 1.0, 1e-12,
       false},
      {"ChiSquareCdf 9.2848 0.01", [] { return ChiSquareCdf(9.2848, 0.01); },
       static_cast<double>(bm::gamma_p(Ld(0.005), Ld(4.6424))), 1e-6, false},
      {"ChiSquareCdf 5e-324 1", [] { return ChiSquareCdf(5e-324, 1.0); },
       // sqrt(2 x / pi) to first order; the polynomial's Gamma(1.5) error on top
       std::sqrt(2.0 / 3.14159265358979323846) * std::sqrt(5e-324), 1e-6, true},
      {"StudentTCdf -38.578249566771866 29658.642826498573",
       [] { return StudentTCdf(-38.578249566771866, 29658.642826498573); }, 0.0, 1e-6, false},
      {"StudentTCdf 7.62e-06 1000000", [] { return StudentTCdf(7.62e-06, 1e6); },
       static_cast<double>(bm::cdf(bm::students_t_distribution<Ld>(1e6), Ld(7.62e-6))), 1e-12,
       false},
      // A triangular row wider than the square of a double (found by the fuzzer as a NaN).
      {"FamilyCdf 19 -5.090638288631839e306 0.5 0.5 0.5",
       [] {
         double row[kFamilyRowLength] = {-5.090638288631839e306, 0.5, 0.5, 0.0};
         PrepareFamilyParameters(kFamilyTriangular, row, 1);
         return FamilyCdf(kFamilyTriangular, 0, row, 0.5);
       },
       1.0, 1e-15, false},
      {"FamilyQuantile 19 -1e306 0 1e306 0.125",
       [] {
         double row[kFamilyRowLength] = {-1e306, 0.0, 1e306, 0.0};
         PrepareFamilyParameters(kFamilyTriangular, row, 1);
         return FamilyQuantile(kFamilyTriangular, 0, row, 0.125);
       },
       -0.5e306, 1e-12, true},
      {"FamilyCdf 11 3405.8 6005.4 0 732.9",
       [] { return Family(FamilyCdf, 11, 3405.8, 6005.4, 732.9); }, 1.0, 1e-12, false},
      {"FamilyCdf 12 431.5 653.6 0 488.4",
       [] { return Family(FamilyCdf, 12, 431.5, 653.6, 488.4); },
       static_cast<double>(bm::gamma_p(Ld(431.5), Ld(653.6) * Ld(488.4))), 1e-9, false},
      {"LogGamma 1e-310", [] { return LogGamma(1e-310); },
       static_cast<double>(bm::lgamma(Ld(1e-310))), 1e-12, true},
      {"Gamma 171.5", [] { return Gamma(171.5); }, static_cast<double>(bm::tgamma(Ld(171.5))),
       1e-12, true},
      {"ChiSquareQuantile 0.00010094553359298664 2.5",
       [] { return ChiSquareQuantile(0.00010094553359298664, 2.5); },
       static_cast<double>(
           bm::quantile(bm::chi_squared_distribution<Ld>(2.5), Ld(0.00010094553359298664))),
       1e-6, true},
      {"ChiSquareQuantile 0.9999999905403589 2",
       [] { return ChiSquareQuantile(0.9999999905403589, 2.0); },
       -2.0 * std::log1p(-0.9999999905403589), 1e-9, true},
      {"BetaQuantile 1e-15 2 3", [] { return BetaQuantile(1e-15, 2.0, 3.0); },
       static_cast<double>(bm::ibeta_inv(Ld(2), Ld(3), Ld(1e-15))), 1e-6, true},
      {"BetaQuantile 0.9999075514672301 1.1348016131780745 24",
       [] { return BetaQuantile(0.9999075514672301, 1.1348016131780745, 24.0); },
       // no longer on the step at 1/2 (0.49999999); the upper tail 9.2e-5 is formed as 1 minus a
       // sum that carries the Gamma polynomial's 3e-7, 1.3e-4 of x
       static_cast<double>(bm::ibeta_inv(Ld(1.1348016131780745), Ld(24), Ld(0.9999075514672301))),
       2e-4, true},
      {"FQuantile 1e-5 1000 3", [] { return FQuantile(1e-5, 1000.0, 3.0); },
       static_cast<double>(bm::quantile(bm::fisher_f_distribution<Ld>(1000, 3), Ld(1e-5))), 1e-3,
       true},
      {"FQuantile 0.5 1 0.5", [] { return FQuantile(0.5, 1.0, 0.5); },
       static_cast<double>(bm::quantile(bm::fisher_f_distribution<Ld>(1, 0.5), Ld(0.5))), 1e-5,
       true},
      {"FQuantile 0.5 0.5 1", [] { return FQuantile(0.5, 0.5, 1.0); },
       static_cast<double>(bm::quantile(bm::fisher_f_distribution<Ld>(0.5, 1), Ld(0.5))), 1e-5,
       true},
      {"FQuantile 1e-20 2e6 10", [] { return FQuantile(1e-20, 2e6, 10.0); },
       static_cast<double>(bm::quantile(bm::fisher_f_distribution<Ld>(2e6, 10), Ld(1e-20))), 1e-4,
       true},
      {"FDensity 0 2 5", [] { return FDensity(0.0, 2.0, 5.0); }, 1.0, 0.0, false},
      {"FDensity 1e-20 1 5", [] { return FDensity(1e-20, 1.0, 5.0); },
       static_cast<double>(bm::pdf(bm::fisher_f_distribution<Ld>(1, 5), Ld(1e-20))), 1e-6, true},
      {"NoncentralFCdf 7.547 1 26 0", [] { return NoncentralFCdf(7.547, 1.0, 26.0, 0.0); },
       static_cast<double>(bm::cdf(bm::fisher_f_distribution<Ld>(1, 26), Ld(7.547))), 1e-6, false},
      {"NoncentralFCdf 0 1 10 0.5", [] { return NoncentralFCdf(0.0, 1.0, 10.0, 0.5); }, 0.0, 0.0,
       false},
      {"StudentTQuantile 0.495 1.0001", [] { return StudentTQuantile(0.495, 1.0001); },
       static_cast<double>(bm::quantile(bm::students_t_distribution<Ld>(1.0001), Ld(0.495))), 1e-5,
       true},
      {"FamilyDensity 6 200 300 0 0.4", [] { return Family(FamilyDensity, 6, 200.0, 300.0, 0.4); },
       static_cast<double>(bm::pdf(bm::beta_distribution<Ld>(200, 300), Ld(0.4))), 1e-9, true},
      {"FamilyCdf 21 0.01 300 0 30000 (trials = failures + 300)",
       [] { return Family(FamilyCdf, 21, 0.01, 300.0, 30000.0); },
       static_cast<double>(bm::cdf(bm::negative_binomial_distribution<Ld>(300, 0.01), Ld(29700))),
       1e-9, false},
      {"FamilyQuantile 10 1e-9 1e6 0 0.9999999999",
       [] { return Family(FamilyQuantile, 10, 1e-9, 1e6, 0.9999999999); }, 3.0, 0.0, false},
      {"FamilyQuantile 1 0 1 0 1e-17 (smallest extreme value)",
       [] { return Family(FamilyQuantile, 1, 0.0, 1.0, 1e-17); }, std::log(1e-17), 1e-12, true},
      {"FamilyQuantile 18 2 0 0 0 (Pareto)",
       [] { return Family(FamilyQuantile, 18, 2.0, 0.0, 0.0); }, 1.0, 0.0, false},
      {"FamilyDensity 2 1 1e-9 0 1 (lognormal)",
       [] { return Family(FamilyDensity, 2, 1.0, 1e-9, 1.0); },
       static_cast<double>(bm::pdf(bm::lognormal_distribution<Ld>(-5e-19L, 1e-9L), Ld(1))), 1e-6,
       true},
      // Log-scales whose square (1e-303) or whose product with x underflows: 0/0 had been a NaN.
      {"FamilyDensity 2 1e300 0.001 0 1e300 (lognormal)",
       [] { return Family(FamilyDensity, 2, 1e300, 0.001, 1e300); },
       static_cast<double>(
           1.0L / (Ld(0.001 / 1e300) * 1e300L * std::sqrt(2.0L * 3.14159265358979323846L))),
       1e-13, true},
      {"FamilyDensity 2 1e100 1 0 1e-300 (lognormal)",
       [] { return Family(FamilyDensity, 2, 1e100, 1.0, 1e-300); }, 0.0, 0.0, false},
      {"FamilyCdfByQuadrature 20 0 1 0 2",
       [] { return Family(FamilyCdfByQuadrature, 20, 0.0, 1.0, 2.0); }, 1.0, 1e-12, false},
      {"FamilyQuantile 0 2 0 0 1e-12 (exponential)",
       [] { return Family(FamilyQuantile, 0, 2.0, 0.0, 1e-12); }, -2.0 * std::log1p(-1e-12), 1e-12,
       true},
  };
  for (const Case& c : cases) {
    ResetMathDomainErrors();
    const double got = c.ours();
    const double bound = c.relative ? c.tolerance * std::fabs(c.oracle) : c.tolerance;
    EXPECT_NEAR(got, c.oracle, bound) << c.line;
    EXPECT_EQ(MathDomainErrorCount(), 0u) << c.line;
  }
  ResetMathDomainErrors();
}

TEST(EdgeValuesTest, ArgumentsWithoutAValueAreRefused) {
  double erlang[kFamilyRowLength] = {2.5, 1.0, 0.0, 0.0};
  PrepareFamilyParameters(kFamilyErlang, erlang, 1);
  const struct {
    const char* line;
    std::function<double()> ours;
  } cases[] = {
      {"Gamma 1e-310", [] { return Gamma(1e-310); }},
      {"StudentizedRangeCdf 10 5 4 3", [] { return StudentizedRangeCdf(10.0, 5.0, 4.0, 3.0); }},
      // Found by the fuzzer: df / 2 leaves the doubles, and the refusal became a number.
      {"StudentTCdf -3.7e-27 5e-324", [] { return StudentTCdf(-3.7399895564361104e-27, 5e-324); }},
      {"FamilyCdf 8 2.5 1 0 1 (Erlang with a fractional shape)",
       [&erlang] { return FamilyCdf(kFamilyErlang, 0, erlang, 1.0); }},
  };
  for (const auto& c : cases) {
    ResetMathDomainErrors();
    EXPECT_EQ(c.ours(), kUndefinedResult) << c.line;
    EXPECT_GT(MathDomainErrorCount(), 0u) << c.line;
  }
  ResetMathDomainErrors();
}

TEST(EdgeValuesTest, DisplayRangesAreFiniteAndWide) {
  struct {
    int code;
    double p0, p1;
  } cases[] = {{kFamilyGeometric, 1e-300, 0.0},      {kFamilyWeibull, 0.01, 1.0},
               {kFamilyWeibull, 0.001, 1.0},         {kFamilyLognormal, 1.0, 1e200},
               {kFamilyNegativeBinomial, 1e-9, 5.0}, {kFamilyGamma, 1e-200, 1e200},
               {kFamilyNormal, 1e308, 1e307}};
  for (const auto& c : cases) {
    double row[kFamilyRowLength] = {c.p0, c.p1, 0.0, 0.0};
    PrepareFamilyParameters(c.code, row, 1);
    double upper = 0.0;
    double lower = 0.0;
    ResetMathDomainErrors();
    FamilyRange(c.code, 0, row, &upper, &lower);
    if (upper == kUndefinedResult) {
      EXPECT_GT(MathDomainErrorCount(), 0u);  // a range beyond the doubles, refused and said
      continue;
    }
    EXPECT_TRUE(std::isfinite(upper) && std::isfinite(lower) && upper > lower)
        << c.code << ": " << lower << " " << upper;
  }
  // A row that describes no member has no range (it had given NaN, or upper below lower).
  for (const auto& bad :
       {std::pair<DistributionFamily, std::vector<double>>{kFamilyGeometric, {2.0, 3.0, 0.0}},
        {kFamilyTriangular, {2.0, 3.0, 0.0}}}) {
    std::vector<double> row = bad.second;
    row.resize(kFamilyRowLength, 0.0);
    double upper = 0.0;
    double lower = 0.0;
    ResetMathDomainErrors();
    EXPECT_EQ(FamilyRange(bad.first, 0, row.data(), &upper, &lower), 1);
    EXPECT_EQ(upper, kUndefinedResult);
    EXPECT_EQ(lower, kUndefinedResult);
    EXPECT_STREQ(LastMathDomainError(), "FamilyRange");
  }
  ResetMathDomainErrors();
}

}  // namespace
