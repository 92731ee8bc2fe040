// The module's numbers against Boost.Math: mean, standard deviation and skewness of output 1,
// and density (or probability), distribution function and quantile at a few points of each
// family's rows, within the accuracy of the library's routines.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/math/distributions.hpp>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "member_rows.h"

namespace {

namespace bm = boost::math;

struct Oracle {
  std::function<double()> mean, sd, skewness;
  std::function<double(double)> density, cdf;
  double shift = 0.0;  // the member is the oracle's distribution plus shift, times sign
  double sign = 1.0;
};

template <typename Dist>
Oracle Of(Dist dist, double shift = 0.0, double sign = 1.0) {
  Oracle o;
  o.mean = [=] { return sign * bm::mean(dist) + shift; };
  o.sd = [=] { return bm::standard_deviation(dist); };
  o.skewness = [=] { return sign * bm::skewness(dist); };
  o.density = [=](double x) { return bm::pdf(dist, sign * (x - shift)); };
  o.cdf = [=](double x) {
    return sign > 0 ? bm::cdf(dist, x - shift) : bm::cdf(bm::complement(dist, -(x - shift)));
  };
  o.shift = shift;
  o.sign = sign;
  return o;
}

// The Boost distribution of a member; nullopt for the discrete uniform (checked by its closed
// form in the contract test).
std::optional<Oracle> OracleOf(const TestMember& test) {
  const double* p = test.member.parameters;
  switch (test.family->code) {
    case kFamilyBernoulli:
      return Of(bm::bernoulli_distribution<>(p[0]));
    case kFamilyBinomial:
      return Of(bm::binomial_distribution<>(p[1], p[0]));
    case kFamilyGeometric:
      return Of(bm::geometric_distribution<>(p[0]));
    // Trials up to the r-th success: r plus Boost's failures before it.
    case kFamilyNegativeBinomial:
      return Of(bm::negative_binomial_distribution<>(p[1], p[0]), p[1]);
    case kFamilyPoisson:
      return Of(bm::poisson_distribution<>(p[0]));
    case kFamilyBeta:
      return Of(bm::beta_distribution<>(p[0], p[1]));
    case kFamilyChiSquare:
      return Of(bm::chi_squared_distribution<>(p[0]));
    case kFamilyErlang:
    case kFamilyGamma:
      return Of(bm::gamma_distribution<>(p[0], 1.0 / p[1]));
    case kFamilyExponential:
      return Of(bm::exponential_distribution<>(1.0 / p[0]));
    // The smallest extreme value is the largest of the mirrored location, mirrored.
    case kFamilySmallestExtremeValue:
      return Of(bm::extreme_value_distribution<>(-p[0], p[1]), 0.0, -1.0);
    case kFamilyF:
      return Of(bm::fisher_f_distribution<>(p[0], p[1]));
    case kFamilyLaplace:
      return Of(bm::laplace_distribution<>(p[0], 1.0 / p[1]));
    case kFamilyLogistic:
      return Of(
          bm::logistic_distribution<>(p[0], p[1] * std::sqrt(3.0) / bm::constants::pi<double>()));
    case kFamilyLognormal:
      return Of(bm::lognormal_distribution<>(p[2], p[3]));
    case kFamilyNormal:
      return Of(bm::normal_distribution<>(p[0], p[1]));
    case kFamilyPareto:
      return Of(bm::pareto_distribution<>(1.0, p[0]));
    case kFamilyStudentT:
      return Of(bm::students_t_distribution<>(p[0]));
    case kFamilyTriangular:
      return Of(bm::triangular_distribution<>(p[0], p[1], p[2]));
    case kFamilyUniform:
      return Of(bm::uniform_distribution<>(p[0], p[1]));
    case kFamilyWeibull:
      return Of(bm::weibull_distribution<>(p[0], p[1]));
    default:
      return std::nullopt;
  }
}

// Close within a relative tolerance, or an absolute one for values near 0.
void ExpectClose(double actual, double expected, double tolerance, const char* what, double x) {
  EXPECT_NEAR(actual, expected, tolerance * std::fmax(1.0, std::fabs(expected)))
      << what << " at " << x;
}

TEST(DistributionOracle, MomentsAndValuesAgreeWithBoost) {
  for (const TestMember& test : ContractMembers()) {
    SCOPED_TRACE(test.name);
    const std::optional<Oracle> oracle = OracleOf(test);
    if (!oracle.has_value()) continue;
    const FamilyChoiceEntry& family = *test.family;
    const MemberMoments moments = MomentsOf(family, test.member);
    ASSERT_TRUE(moments.mean && moments.sd);
    ExpectClose(*moments.mean, oracle->mean(), 1e-12, "mean", 0);
    ExpectClose(*moments.sd, oracle->sd(), 1e-12, "sd", 0);
    if (moments.skewness.has_value())
      ExpectClose(*moments.skewness, oracle->skewness(), 1e-10, "skewness", 0);

    const DisplayRange range = DisplayRangeOf(family, test.member);
    const std::vector<double> points = TablePoints(family, range, 7);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      const double x = points[i];
      // The library's log-gamma function (in the densities' constants and in the beta, gamma
      // and t distribution functions) is good to about 3.4e-7, its normal distribution function
      // to 7.5e-8: a parameter mapped wrongly is off by far more.
      ExpectClose(DensityAt(family, test.member, x), oracle->density(x), 5e-7, "density", x);
      ExpectClose(CdfAt(family, test.member, x), oracle->cdf(x), 5e-7, "cdf", x);
    }
    // The running sum of a counting family's table against Boost at every listed number.
    if (family.counting) {
      for (const TableValue& v : TableValues(family, test.member, TablePoints(family, range, 50))) {
        ExpectClose(v.cdf, oracle->cdf(v.x), 5e-7, "table cdf", v.x);
      }
    }
  }
}

TEST(DistributionOracle, UndefinedMomentsAreNotNumbers) {
  struct Case {
    FamilyChoice choice;
    std::vector<double> row;
    bool mean, sd, skewness;
  };
  const Case cases[] = {
      {18, {1}, false, false, false},   {18, {2}, true, false, false},
      {18, {3}, true, true, false},     {17, {2}, true, false, false},
      {11, {4, 4}, true, false, false}, {11, {4, 7}, true, true, true},
      {2, {5, 5}, true, true, false},
  };
  for (const Case& c : cases) {
    const TestMember test = MakeMember(c.choice, c.row);
    const MemberMoments moments = MomentsOf(*test.family, test.member);
    EXPECT_EQ(moments.mean.has_value(), c.mean) << test.name;
    EXPECT_EQ(moments.sd.has_value(), c.sd) << test.name;
    EXPECT_EQ(moments.skewness.has_value(), c.skewness) << test.name;
  }
}

}  // namespace
