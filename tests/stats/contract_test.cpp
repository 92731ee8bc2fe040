// The contract every routine of the distribution library keeps over its whole domain, at random
// points (a fixed seed) and at every switch point a few ulps either side: a probability lies in
// [0, 1]; a distribution function does not fall in x by more than its stated error; a quantile's
// distribution function meets p within the search tolerance (or, for a count, is the smallest
// count that reaches p); no NaN, and no infinity where the value is finite; an argument without
// a value gives a marker and a MathDomainError report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "stats/beta_tails.h"
#include "stats/distributions.h"
#include "stats/root_search.h"
#include "stats/studentized_range_tails.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();

bool IsMarker(double v) {
  return v == kUndefinedResult || v == kMissingValue;
}

std::string Show(const char* routine, std::initializer_list<double> arguments, double value) {
  std::ostringstream out;
  out.precision(17);
  out << routine << "(";
  const char* separator = "";
  for (double a : arguments) {
    out << separator << a;
    separator = ", ";
  }
  out << ") = " << value;
  return out.str();
}

// The points near a switch: the switch and two ulps either side.
std::vector<double> Around(double at) {
  const double below = std::nextafter(at, -HUGE_VAL);
  const double above = std::nextafter(at, HUGE_VAL);
  return {std::nextafter(below, -HUGE_VAL), below, at, above, std::nextafter(above, HUGE_VAL)};
}

class Contract {
 public:
  // A value of routine: a marker must have been reported (markers documented without a report
  // are passed as `quietMarker`); no NaN; infinity only where `infinite` allows it.
  void Value(const char* routine, std::initializer_list<double> arguments, double value,
             bool probability, bool infiniteAllowed = false, bool quietMarker = false) {
    const bool reported = MathDomainErrorCount() > 0;
    ResetMathDomainErrors();
    if (IsMarker(value)) {
      EXPECT_TRUE(reported || quietMarker)
          << "unreported marker " << Show(routine, arguments, value);
      return;
    }
    EXPECT_FALSE(std::isnan(value)) << Show(routine, arguments, value);
    if (!infiniteAllowed) {
      EXPECT_TRUE(std::isfinite(value)) << Show(routine, arguments, value);
    }
    if (probability) {
      EXPECT_TRUE(value >= 0.0 && value <= 1.0) << Show(routine, arguments, value);
    }
  }
  // An argument without a value: a marker, reported.
  void Refused(const char* routine, std::initializer_list<double> arguments, double value) {
    EXPECT_TRUE(value == kUndefinedResult && MathDomainErrorCount() > 0)
        << "not refused " << Show(routine, arguments, value);
    ResetMathDomainErrors();
  }
};

// A distribution function over sorted points: each value a probability, none below the one
// before by more than `error`.
void NeverFalls(Contract& contract, const char* routine, const std::function<double(double)>& cdf,
                std::vector<double> points, double error) {
  std::sort(points.begin(), points.end());
  double previous = 0.0;
  double previousX = -HUGE_VAL;
  for (double x : points) {
    const double value = cdf(x);
    contract.Value(routine, {x}, value, true);
    if (IsMarker(value)) continue;
    EXPECT_GE(value, previous - error) << routine << " falls from x = " << previousX << " to " << x;
    previous = value;
    previousX = x;
  }
}

// A quantile q of p: cdf(q) within tolerance times the smaller tail of p, or p held between the
// distribution function at the neighbours of q (the root to the resolution of doubles), with
// `slack` for the function's own rounding. A reported marker is a refusal and passes.
void Inverts(Contract& contract, const char* routine, const std::function<double(double)>& quantile,
             const std::function<double(double)>& cdf, double p, double tolerance, double slack) {
  const double q = quantile(p);
  contract.Value(routine, {p}, q, false);
  if (IsMarker(q) || !std::isfinite(q)) return;
  const double got = cdf(q);
  const double allowed = tolerance * std::fmin(p, 1.0 - p) + slack;
  if (std::fabs(got - p) <= allowed) return;
  const double below = cdf(std::nextafter(q, -HUGE_VAL));
  const double above = cdf(std::nextafter(q, HUGE_VAL));
  EXPECT_TRUE(below <= p + allowed && above >= p - allowed)
      << routine << "(" << p << ") = " << q << " where the distribution function is " << got
      << " (allowed " << allowed << ")";
}

class ContractTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetMathDomainErrors(); }
  void TearDown() override { ResetMathDomainErrors(); }

  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  double LogUniform(double low, double high) {
    return std::exp(Uniform(std::log(low), std::log(high)));
  }
  // A probability spread over its decades, either tail: from 1e-300 below 1/2, from 1 - 1e-15
  // above (where 1 - p is still a double's distance from 1).
  double Probability() {
    if (Uniform(0.0, 1.0) < 0.5) return std::pow(10.0, Uniform(-300.0, std::log10(0.5)));
    return 1.0 - std::pow(10.0, Uniform(-15.0, std::log10(0.5)));
  }

  std::mt19937_64 random_{20240611};
  Contract contract_;
};

TEST_F(ContractTest, NormalGammaAndIncompleteBeta) {
  std::vector<double> z;
  for (int i = 0; i < 400; ++i) z.push_back(Uniform(-40.0, 40.0));
  z.push_back(0.0);
  NeverFalls(contract_, "NormalCdf", NormalCdf, z, 7.5e-8);
  for (int i = 0; i < 400; ++i) {
    const double p = Probability();
    contract_.Value("NormalQuantile", {p}, NormalQuantile(p), false);
  }
  std::vector<double> gammaPoints;
  for (int i = 0; i < 400; ++i) gammaPoints.push_back(LogUniform(1e-300, 171.6));
  for (double at : {1.0, 2.0, 20.0, 25.0, 171.62}) {
    for (double x : Around(at)) gammaPoints.push_back(x);
  }
  for (double x : gammaPoints) {
    contract_.Value("Gamma", {x}, Gamma(x), false);
    contract_.Value("LogGamma", {x}, LogGamma(x), false);
    contract_.Value("Gamma", {-x}, Gamma(-x), false, false, true);  // poles are quiet markers
  }
  for (int i = 0; i < 120; ++i) {
    const double a = LogUniform(1e-3, 1e10);
    const double b = LogUniform(1e-3, 1e10);
    std::vector<double> x;
    for (int j = 0; j < 12; ++j) x.push_back(Uniform(0.0, 1.0));
    for (double at : Around(0.5)) x.push_back(at);
    NeverFalls(
        contract_, "IncompleteBeta", [a, b](double t) { return IncompleteBeta(t, a, b); }, x, 1e-6);
  }
  contract_.Refused("IncompleteBeta", {0.5, kNan, 1.0}, IncompleteBeta(0.5, kNan, 1.0));
  contract_.Refused("Gamma", {kNan}, Gamma(kNan));
}

TEST_F(ContractTest, StudentTAndChiSquare) {
  std::vector<double> dfs = {1.0, 2.0, 3.0};
  for (double at : {1.0, 2.0, 3.0, kStudentDfNormalLimit}) {
    for (double df : Around(at)) dfs.push_back(df);
  }
  for (int i = 0; i < 60; ++i) dfs.push_back(LogUniform(0.05, 1e10));
  for (double df : dfs) {
    std::vector<double> t;
    for (int j = 0; j < 10; ++j) t.push_back(Uniform(-1.0, 1.0) * LogUniform(1e-8, 1e8));
    NeverFalls(
        contract_, "StudentTCdf", [df](double x) { return StudentTCdf(x, df); }, t, 1e-6);
    for (int j = 0; j < 4; ++j) {
      const double p = Probability();
      const double q = StudentTQuantile(p, df);
      contract_.Value("StudentTQuantile", {p, df}, q, false);
      if (df < 1.0 && !IsMarker(q)) {
        // Below df = 1 the quantile is a search on the t tail (from the tail's leading term).
        Inverts(
            contract_, "StudentTQuantile", [df](double u) { return StudentTQuantile(u, df); },
            [df](double x) { return StudentTCdf(x, df); }, p, 1e-8, 1e-300);
      } else if (df < 3.0 && df != 1.0 && df != 2.0 && !IsMarker(q)) {
        // Below 3 the quantile is a search on the distribution function.
        Inverts(
            contract_, "StudentTQuantile", [df](double u) { return StudentTQuantile(u, df); },
            [df](double x) { return StudentTCdf(x, df); }, p, 1e-8, 1e-15);
      }
    }
  }
  std::vector<double> chiDfs = {1.0, 2.0, 2.5};
  for (double df : Around(kChiSquareNormalDf)) chiDfs.push_back(df);
  for (int i = 0; i < 60; ++i) chiDfs.push_back(LogUniform(1e-2, 1e10));
  for (double df : chiDfs) {
    std::vector<double> x;
    for (int j = 0; j < 10; ++j) x.push_back(df * LogUniform(1e-4, 1e2));
    for (double at : Around(2.0 * kChiSquareAsymptoticM)) x.push_back(at);
    NeverFalls(
        contract_, "ChiSquareCdf", [df](double v) { return ChiSquareCdf(v, df); }, x, 1e-6);
    for (double v : x) {
      const double upper = ChiSquareUpperTail(v, df);
      contract_.Value("ChiSquareUpperTail", {v, df}, upper, true);
      EXPECT_NEAR(ChiSquareCdf(v, df) + upper, 1.0, 1e-6) << df << " " << v;
    }
    for (int j = 0; j < 4; ++j) {
      // In either tail, to the search's tolerance of that tail (the lower one is summed
      // directly below the mean, the upper above it).
      const double p = Probability();
      const double q = ChiSquareQuantile(p, df);
      contract_.Value("ChiSquareQuantile", {p, df}, q, false);
      if (IsMarker(q) || !std::isfinite(q)) continue;
      if (q == 0.0) {
        // a quantile below the smallest double: the tail there is already above p
        EXPECT_GE(ChiSquareCdf(4.9e-324, df), p) << df << " " << p;
      } else if (p < 0.5) {
        EXPECT_NEAR(ChiSquareCdf(q, df), p, 1e-8 * p) << df << " " << p << " q=" << q;
      } else {
        EXPECT_NEAR(ChiSquareUpperTail(q, df), 1.0 - p, 1e-8 * (1.0 - p)) << df << " " << p;
      }
    }
  }
  contract_.Refused("ChiSquareQuantile", {1.0, 3.0}, ChiSquareQuantile(1.0, 3.0));
  contract_.Refused("StudentTCdf", {kNan, 3.0}, StudentTCdf(kNan, 3.0));
}

TEST_F(ContractTest, FBetaAndNoncentralF) {
  for (int i = 0; i < 80; ++i) {
    const double a = LogUniform(0.05, 1e10);
    const double b = LogUniform(0.05, 1e10);
    std::vector<double> x;
    for (int j = 0; j < 8; ++j) x.push_back(LogUniform(1e-6, 1e6));
    for (double at : Around(1.0)) x.push_back(at);
    // FCdf's rule steps at its reflection by its bound (1e-6 of the value) in its region.
    NeverFalls(
        contract_, "FCdf", [a, b](double v) { return FCdf(v, a, b); }, x, 1e-6);
    for (double v : x) {
      contract_.Value("FDensity", {v, a, b}, FDensity(v, a, b), false);
      // The two tails of FTails add up to 1, each a probability.
      const double upper = FUpperTail(v, a, b);
      contract_.Value("FUpperTail", {v, a, b}, upper, true);
      EXPECT_NEAR(FCdf(v, a, b) + upper, 1.0, 1e-6) << a << " " << b << " " << v;
    }
    contract_.Value("FDensity", {0.0, a, b}, FDensity(0.0, a, b), false, a < 2.0);
    for (int j = 0; j < 3; ++j) {
      const double p = Probability();
      contract_.Value("FQuantile", {p, a, b}, FQuantile(p, a, b), false);
      const double sa = a / 2.0;
      const double sb = b / 2.0;
      // The search is on the tail p lies in, formed by BetaTails.
      Inverts(
          contract_, "BetaQuantile", [sa, sb](double u) { return BetaQuantile(u, sa, sb); },
          [sa, sb](double v) {
            double lower = 0.0;
            double upper = 1.0;
            if (v > 0.0 && v < 1.0) BetaTails(BetaPointOf(v), sa, sb, &lower, &upper);
            return v >= 1.0 ? 1.0 : lower;
          },
          p, 1e-9, 1e-300);
    }
    const double phi = LogUniform(1e-8, 10.0);
    if (a <= 1e4 && b <= 1e4) {
      NeverFalls(
          contract_, "NoncentralFCdf",
          [a, b, phi](double v) { return NoncentralFCdf(v, a, b, phi); }, x, 1e-12);
      for (double v : x) {
        const double lower = NoncentralFCdf(v, a, b, phi);
        const double upper = NoncentralFUpperTail(v, a, b, phi);
        contract_.Value("NoncentralFUpperTail", {v, a, b, phi}, upper, true);
        EXPECT_NEAR(lower + upper, 1.0, 1e-12) << a << " " << b << " " << phi << " " << v;
      }
    }
  }
  contract_.Refused("FQuantile", {0.5, 0.0, 3.0}, FQuantile(0.5, 0.0, 3.0));
  contract_.Refused("NoncentralFCdf", {1.0, 0.0, 10.0, 0.2}, NoncentralFCdf(1.0, 0.0, 10.0, 0.2));
}

TEST_F(ContractTest, NoncentralT) {
  for (int i = 0; i < 40; ++i) {
    const double df = LogUniform(0.1, 1e10);
    const double delta = Uniform(-1.0, 1.0) * LogUniform(1e-6, 60.0);
    std::vector<double> t;
    for (int j = 0; j < 10; ++j) t.push_back(Uniform(-1.0, 1.0) * LogUniform(1e-6, 1e4));
    t.push_back(0.0);
    NeverFalls(
        contract_, "NoncentralTCdf", [df, delta](double v) { return NoncentralTCdf(v, df, delta); },
        t, 1e-12);
    for (double v : t) {
      const double upper = NoncentralTUpperTail(v, df, delta);
      contract_.Value("NoncentralTUpperTail", {v, df, delta}, upper, true);
      EXPECT_NEAR(NoncentralTCdf(v, df, delta) + upper, 1.0, 1e-12)
          << df << " " << delta << " " << v;
    }
  }
  contract_.Refused("NoncentralTCdf", {1.0, 0.0, 1.0}, NoncentralTCdf(1.0, 0.0, 1.0));
}

TEST_F(ContractTest, StudentizedRange) {
  for (int i = 0; i < 8; ++i) {
    const double nu = i == 0 ? 120.0 : (i == 1 ? 1.5 : LogUniform(0.3, 1e4));
    const double r = i == 1 ? 100.0 : LogUniform(2.0, 100.0);
    std::vector<double> q;
    for (int j = 0; j < 6; ++j) q.push_back(LogUniform(0.05, 1e4));
    // AS 190, kept inside its band, may differ from the integrated tails by its bound there.
    NeverFalls(
        contract_, "StudentizedRangeCdf",
        [nu, r](double v) { return StudentizedRangeCdf(nu, r, v, kRangeStandardStep); }, q,
        kRangeAs190Bound);
    for (double v : q) {
      contract_.Value("StudentizedRangeUpperTail", {nu, r, v}, StudentizedRangeUpperTail(nu, r, v),
                      true);
    }
    for (double p : {1e-12, 0.01, 0.5, 0.9, std::nextafter(0.9, 0.0), 0.99,
                     std::nextafter(0.99, 1.0), 1.0 - 1e-9}) {
      const double quantile = StudentizedRangeQuantile(nu, r, p);
      contract_.Value("StudentizedRangeQuantile", {nu, r, p}, quantile, false);
      if (IsMarker(quantile)) continue;
      double lower;
      double upper;
      ASSERT_TRUE(StudentizedRangeTails(nu, r, quantile, &lower, &upper));
      // Inside 0.90..0.99 AS 190.1 (where it serves) stops within 5e-5 of AS 190; outside, the
      // search meets the integrated tail p lies in to its tolerance.
      const bool tuned = p >= 0.9 && p <= 0.99 && nu >= kRangeAs190LeastNu && r <= kRangeAs190MostR;
      const double allowed = tuned ? kRangeLoopCut + kRangeAs190Bound : 1e-9 * std::fmin(p, 1 - p);
      EXPECT_NEAR(p < 0.5 ? lower : 1.0 - upper, p, allowed) << nu << " " << r << " " << p;
    }
  }
  contract_.Refused("StudentizedRangeCdf", {0.0, 3.0, 2.0},
                    StudentizedRangeCdf(0.0, 3.0, 2.0, kRangeStandardStep));
}

TEST_F(ContractTest, Families) {
  // Random members of each family: a shape or scale log-uniform, a location uniform, a
  // probability in (0, 1), counts whole.
  for (DistributionFamily family = 0; family < kFamilyCount; ++family) {
    for (int i = 0; i < 12; ++i) {
      // Shapes, scales and counts over a moderate range and, for every other member, up to 1e10.
      const double high = i % 2 == 0 ? 50.0 : 1e10;
      double row[kFamilyRowLength] = {LogUniform(0.05, high), LogUniform(0.05, high), 0.0, 0.0};
      switch (family) {
        case kFamilySmallestExtremeValue:
        case kFamilyNormal:
        case kFamilyLaplace:
        case kFamilyLogistic:
          row[0] = Uniform(-10.0, 10.0);
          break;
        case kFamilyErlang:
          row[0] = std::ceil(row[0]);
          break;
        case kFamilyBernoulli:
        case kFamilyGeometric:
        case kFamilyNegativeBinomial:
          row[0] = Uniform(0.01, 0.99);
          if (family == kFamilyNegativeBinomial) row[1] = std::ceil(row[1]);
          break;
        case kFamilyBinomial:
          row[0] = LogUniform(1e-9, 0.999);
          row[1] = std::floor(LogUniform(1.0, i % 2 == 0 ? 1e4 : 1e6));
          break;
        case kFamilyDiscreteUniform:
        case kFamilyUniform:
        case kFamilyTriangular:
          row[0] = Uniform(-10.0, 0.0);
          row[1] = row[0] + LogUniform(0.5, 20.0);
          row[2] = row[1] + LogUniform(0.5, 20.0);
          if (family == kFamilyDiscreteUniform) {
            row[0] = std::floor(row[0]);
            row[1] = std::floor(row[1]);
          }
          break;
        default:
          break;
      }
      PrepareFamilyParameters(family, row, 1);
      double upper = 0.0;
      double lower = 0.0;
      FamilyRange(family, 0, row, &upper, &lower);
      EXPECT_TRUE(std::isfinite(lower) && std::isfinite(upper) && upper > lower)
          << FamilyName(family) << " range " << lower << " " << upper;
      std::vector<double> x;
      for (int j = 0; j < 10; ++j) x.push_back(Uniform(lower, upper));
      const bool counting = family == kFamilyPoisson || family == kFamilyBernoulli ||
                            family == kFamilyBinomial || family == kFamilyDiscreteUniform ||
                            family == kFamilyGeometric || family == kFamilyNegativeBinomial;
      NeverFalls(
          contract_, "FamilyCdf", [family, &row](double v) { return FamilyCdf(family, 0, row, v); },
          x, 1e-6);
      // The survival function, formed on its own, never rises and complements the distribution
      // function.
      NeverFalls(
          contract_, "FamilySurvival",
          [family, &row](double v) { return 1.0 - FamilySurvival(family, 0, row, v); }, x, 1e-6);
      for (double v : x) {
        EXPECT_NEAR(FamilyCdf(family, 0, row, v) + FamilySurvival(family, 0, row, v), 1.0, 1e-6)
            << FamilyName(family) << " x=" << v;
      }
      for (double v : x) {
        // Densities are not probabilities, and are infinite at a pole of the beta family.
        contract_.Value("FamilyDensity", {double(family), v}, FamilyDensity(family, 0, row, v),
                        counting, family == kFamilyBeta, true);
      }
      for (int j = 0; j < 4; ++j) {
        const double p = Probability();
        const double q = FamilyQuantile(family, 0, row, p);
        contract_.Value("FamilyQuantile", {double(family), p}, q, false, false, true);
        if (IsMarker(q)) continue;
        const double got = FamilyCdf(family, 0, row, q);
        if (counting) {
          // The smallest count that reaches p, to the sums' rounding.
          EXPECT_GE(got, p - 1e-9 * (1.0 - p) - 1e-12) << FamilyName(family) << " p=" << p;
          EXPECT_LT(FamilyCdf(family, 0, row, q - 1.0), p + 1e-12)
              << FamilyName(family) << " p=" << p;
        } else {
          // Closed forms to rounding; the searches to theirs; Hill's t and the normal and
          // lognormal's AS 70 against 26.2.17 to 1e-3 of the smaller tail and 2e-7.
          Inverts(
              contract_, FamilyName(family),
              [family, &row](double u) { return FamilyQuantile(family, 0, row, u); },
              [family, &row](double v) { return FamilyCdf(family, 0, row, v); }, p, 1e-3, 2e-7);
        }
      }
    }
    double bad[kFamilyRowLength] = {kNan, kNan, kNan, 0.0};
    contract_.Refused("FamilyCdf", {double(family)}, FamilyCdf(family, 0, bad, 1.0));
  }
}

}  // namespace
