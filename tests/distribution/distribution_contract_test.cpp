// One contract over every family's rows as the module computes them: over the display range the
// distribution function never decreases and runs from near 0 to near 1, the density is not
// negative, the quantile inverts the distribution function, and output 1's mean is the integral
// of x times the density. Also the table of families itself.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/resource_strings.h"
#include "member_rows.h"
#include "stats/families.h"

namespace {

// Mass that the display range leaves out at each end (it reaches the 0.1% and 99.9% quantiles).
constexpr double kTailMass = 0.001;
// Absolute accuracy of the library's distribution functions (its normal distribution function
// is an approximation of that order).
constexpr double kCdfAccuracy = 2e-7;

TEST(DistributionFamilyTable, OneRowPerFamilyInChoiceOrder) {
  std::set<DistributionFamily> codes;
  for (int i = 0; i < kFamilyChoiceCount; ++i) {
    const FamilyChoiceEntry& family = FamilyChoiceOf(i);
    EXPECT_EQ(family.choice, i);
    codes.insert(family.code);
    EXPECT_EQ(LoadResString(family.nameStringId), FamilyName(family.code)) << i;
    EXPECT_EQ(family.parameterCount, FamilyParameterCount(family.code)) << i;
    const bool dialogFits =
        family.dialog == ParameterDialogKind::kOneParameter   ? family.parameterCount == 1
        : family.dialog == ParameterDialogKind::kTwoParameter ? family.parameterCount == 2
                                                              : family.parameterCount == 3;
    EXPECT_TRUE(dialogFits) << i;
    EXPECT_TRUE(FamilyRowAdmissible(family.code, family.defaultRow)) << i;
  }
  EXPECT_EQ(codes.size(), 22u);
  EXPECT_EQ(FindFamilyChoice(22), nullptr);
  EXPECT_EQ(FamilyChoiceOf(-1).choice, kDefaultFamilyChoice);
}

// The integral of g over [a, b] by the 10-point Gauss-Legendre rule, which never evaluates g at
// the ends (where a density may be infinite).
template <typename G>
double GaussLegendre10(G g, double a, double b) {
  static constexpr double kNodes[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244,
                                       0.8650633666889845, 0.9739065285171717};
  static constexpr double kWeights[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                                         0.1494513491505806, 0.0666713443086881};
  const double half = (b - a) / 2.0;
  const double middle = (a + b) / 2.0;
  double sum = 0.0;
  for (int k = 0; k < 5; ++k)
    sum += kWeights[k] * (g(middle - half * kNodes[k]) + g(middle + half * kNodes[k]));
  return sum * half;
}

// The probabilities that cut the integration range into pieces of small mass: decades into
// each tail, steps of 0.001 between.
std::vector<double> PieceProbabilities() {
  std::vector<double> p;
  for (int e = 10; e > 3; --e) p.push_back(std::pow(10.0, -e));
  for (int i = 1; i < 1000; ++i) p.push_back(i / 1000.0);
  for (int e = 4; e <= 10; ++e) p.push_back(1.0 - std::pow(10.0, -e));
  return p;
}

TEST(DistributionContract, EveryFamilyRow) {
  for (const TestMember& test : ContractMembers()) {
    const FamilyChoiceEntry& family = *test.family;
    const DistributionMember& member = test.member;
    SCOPED_TRACE(test.name);
    const DisplayRange range = DisplayRangeOf(family, member);
    ASSERT_LT(range.lower, range.upper);

    // Monotone, non-negative, from near 0 to near 1 over the display range.
    const std::vector<TableValue> values =
        TableValues(family, member, TablePoints(family, range, 400));
    double previous = -1.0;
    for (const TableValue& v : values) {
      EXPECT_GE(v.density, 0.0) << v.x;
      EXPECT_GE(v.cdf, previous - 1e-15) << v.x;
      EXPECT_NEAR(v.cdf, CdfAt(family, member, v.x), 1e-9) << v.x;
      previous = v.cdf;
    }
    const double below = family.counting ? CdfAt(family, member, range.lower - 1.0)
                                         : CdfAt(family, member, range.lower);
    EXPECT_LE(below, kTailMass * 1.0001);
    EXPECT_GE(values.back().cdf, 1.0 - kTailMass * 1.0001);

    // The quantile of F(x) is x, for a counting family the smallest such whole number.
    for (const TableValue& v : values) {
      if (v.cdf < 1e-6 || v.cdf > 1.0 - 1e-6) continue;
      const double q = QuantileAt(family, member, CdfAt(family, member, v.x));
      if (family.counting) {
        if (DensityAt(family, member, v.x) > 0.0) {
          EXPECT_EQ(q, v.x);
        }
      } else {
        // The quantile and the distribution function are separate approximations: x within
        // their accuracy (that of the distribution function, 1e-7, over the density).
        // The Student t quantile is Hill's approximation, within 3.5e-4 of x from 3 to 5 df.
        const double relative = family.code == kFamilyStudentT ? 3.5e-4 : 1e-6;
        EXPECT_NEAR(q, v.x, relative * (1.0 + std::fabs(v.x)) + kCdfAccuracy / v.density) << v.x;
      }
    }

    // The mean against the sum or integral of x times the density over all but 1e-10 of the
    // mass at each end.
    const MemberMoments moments = MomentsOf(family, member);
    ASSERT_TRUE(moments.mean.has_value());
    double integral = 0.0;
    if (family.counting) {
      const double lo = QuantileAt(family, member, 1e-10);
      const double hi = QuantileAt(family, member, 1.0 - 1e-10);
      for (double k = lo; k <= hi; k += 1.0) integral += k * DensityAt(family, member, k);
    } else {
      const std::vector<double> cuts = PieceProbabilities();
      for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double a = QuantileAt(family, member, cuts[i]);
        const double b = QuantileAt(family, member, cuts[i + 1]);
        if (b > a) {
          integral +=
              GaussLegendre10([&](double x) { return x * DensityAt(family, member, x); }, a, b);
        }
      }
    }
    const double sd = moments.sd.value_or(1.0);
    EXPECT_NEAR(integral, *moments.mean, 1e-4 * sd) << "mean";
  }
}

}  // namespace
