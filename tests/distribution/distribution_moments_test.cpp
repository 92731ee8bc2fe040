// The moments of output 1 where the textbook formulas cancel or overflow: Weibull shapes from
// 0.01 to 1e200 and narrow triangular rows far from 0, against values computed with mpmath at 50
// digits (the central moments from Gamma(1 + t/k) in multiple precision), and the beta family's
// large shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "member_rows.h"
#include "modules/distribution/distribution_values.h"

namespace {

constexpr FamilyChoice kWeibullChoice = 21;
constexpr FamilyChoice kTriangularChoice = 19;
constexpr FamilyChoice kBetaChoice = 6;

void ExpectRelative(const std::optional<double>& got, double want, double tolerance,
                    const std::string& what) {
  ASSERT_TRUE(got.has_value()) << what;
  EXPECT_NEAR(*got, want, tolerance * std::fabs(want)) << what;
}

TEST(DistributionMoments, WeibullFromTheSmallestToTheLargestShape) {
  struct Case {
    double shape, mean, sd, skewness;
  };
  const Case cases[] = {
      {0.01, 9.3326215443944153e+157, 2.8083053027845646e+187, 1.3818792121546459e+52},
      {0.3, 9.2605282681255474, 50.078027029524453, 28.333824151075517},
      {1.5, 0.90274529295093361, 0.61293579175467637, 1.0719865728909563},
      {5.9, 0.9268542136052768, 0.18240196811796686, -0.36287581364222842},
      {6.0, 0.9277193336300392, 0.17976748754512098, -0.3732615664753237},
      {1e3, 0.99942377248459547, 0.0012808757478713504, -1.1335927306601352},
      {5e6, 0.99999988455690658, 2.5650989893048958e-7, -1.1395459060826573},
      {99999999.99, 0.99999999422784345, 1.2825498135146417e-8, -1.1395470397385258},
      {1e200, 1.0, 1.2825498301618641e-200, -1.1395470994046487},
  };
  for (const Case& c : cases) {
    const TestMember test = MakeMember(kWeibullChoice, {c.shape, 1.0});
    const MemberMoments moments = MomentsOf(*test.family, test.member);
    ExpectRelative(moments.mean, c.mean, 1e-13, test.name + " mean");
    ExpectRelative(moments.sd, c.sd, 1e-12, test.name + " sd");
    ExpectRelative(moments.skewness, c.skewness, 1e-10, test.name + " skewness");
  }
  // Gamma(1 + 1/0.001) = 1000! is beyond the doubles: no mean, and nothing made up.
  const TestMember beyond = MakeMember(kWeibullChoice, {0.001, 1.0});
  const MemberMoments moments = MomentsOf(*beyond.family, beyond.member);
  EXPECT_FALSE(moments.mean.has_value());
  EXPECT_FALSE(moments.sd.has_value());
}

TEST(DistributionMoments, NarrowTriangularRowsFarFromZero) {
  // lowest, mode, highest; with u = mode - lowest and v = highest - lowest the variance is
  // (u^2 + v^2 - u v)/18 and the skewness sqrt(2) (v - 2u)(-(u + v))(u - 2v) / (5 q^1.5).
  struct Case {
    double low, mode, high, sd, skewness;
  };
  for (const Case& c :
       {Case{99999998.0, 99999998.25, 99999999.0, 0.21245914639969937, 0.42240398337455022},
        Case{-1e7, -1e7 + 0.5, -1e7 + 1.0, 0.20412414523193151, 0.0}}) {
    const TestMember test = MakeMember(kTriangularChoice, {c.low, c.mode, c.high});
    const MemberMoments moments = MomentsOf(*test.family, test.member);
    ExpectRelative(moments.mean, (c.low + c.mode + c.high) / 3.0, 1e-15, test.name + " mean");
    ExpectRelative(moments.sd, c.sd, 1e-9, test.name + " sd");
    ASSERT_TRUE(moments.skewness.has_value());
    EXPECT_NEAR(*moments.skewness, c.skewness, 1e-9) << test.name;
  }
}

TEST(DistributionMoments, BetaWithLargeShapes) {
  const TestMember test = MakeMember(kBetaChoice, {99999999.99, 99999999.99});
  const MemberMoments moments = MomentsOf(*test.family, test.member);
  ExpectRelative(moments.mean, 0.5, 1e-15, "mean");
  ExpectRelative(moments.sd, 3.5355338972706799e-05, 1e-12, "sd");
  ASSERT_TRUE(moments.skewness.has_value());
  EXPECT_NEAR(*moments.skewness, 0.0, 1e-12);
}

}  // namespace
