#include "modules/distribution/distribution_values.h"

#include <cmath>

#include "common/missing_value.h"
#include "modules/distribution/string_ids.h"
#include "stats/markers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEulerGamma = 0.57721566490153286061;
// Skewness of the smallest extreme value distribution: -12 sqrt(6) zeta(3) / pi^3.
constexpr double kSmallestExtremeSkewness = -1.13954709940464866;
// The quantiles that the display range reaches at least.
constexpr double kRangeLowProbability = 0.001;
constexpr double kRangeHighProbability = 0.999;

bool Filled(double value) {
  return value != kMissingValue;
}

struct Moments3 {
  double mean;
  double variance;
  double skewness;
};

// Moments of a Weibull member from Gamma(1 + j/k), by the standard library's gamma function: the
// library's own is a polynomial approximation good to 3e-7, too coarse for a printed moment.
Moments3 WeibullMoments(double k, double eta) {
  const double g1 = std::tgamma(1.0 + 1.0 / k);
  const double g2 = std::tgamma(1.0 + 2.0 / k);
  const double g3 = std::tgamma(1.0 + 3.0 / k);
  const double variance = g2 - g1 * g1;
  const double skewness = (g3 - 3.0 * g1 * variance - g1 * g1 * g1) / std::pow(variance, 1.5);
  return {eta * g1, eta * eta * variance, skewness};
}

}  // namespace

bool IsMarker(double value) {
  return value == kUndefinedResult || value == kMissingValue || std::isnan(value);
}

DistributionMembers ReadMembers(FamilyChoice choice, const double* first, const double* second,
                                const double* third) {
  DistributionMembers result;
  result.family = &FamilyChoiceOf(choice);
  const FamilyChoiceEntry& family = *result.family;
  const double* columns[kMaxFamilyParameters] = {first, second, third};
  for (int r = 0; r < kParameterRowCount; ++r) {
    DistributionMember member;
    member.row = r;
    int filled = 0;
    for (int c = 0; c < family.parameterCount; ++c) {
      member.parameters[c] = columns[c][r];
      if (Filled(columns[c][r])) ++filled;
    }
    if (filled == 0 && r > 0) continue;
    if (filled < family.parameterCount) {
      result.status = string_ids::kRowIncomplete;
      return result;
    }
    if (!FamilyRowAdmissible(family.code, member.parameters)) {
      result.status = string_ids::kRowNotAMember;
      return result;
    }
    PrepareFamilyParameters(family.code, member.parameters, 1);
    result.members.push_back(member);
  }
  if (family.counting) {
    for (const DistributionMember& member : result.members) {
      const DisplayRange range = DisplayRangeOf(family, member);
      if (!(range.upper - range.lower <= kMostCountingValues)) {
        result.status = string_ids::kCountingRangeTooWide;
        return result;
      }
    }
  }
  return result;
}

MemberMoments MomentsOf(const FamilyChoiceEntry& family, const DistributionMember& member) {
  const double a = member.parameters[0];
  const double b = member.parameters[1];
  const double c = member.parameters[2];
  std::optional<double> mean;
  std::optional<double> variance;
  std::optional<double> skewness;
  auto set = [&](double m, double v, std::optional<double> s) {
    mean = m;
    variance = v;
    skewness = s;
  };
  switch (family.code) {
    case kFamilyBernoulli:
      set(a, a * (1.0 - a), (1.0 - 2.0 * a) / std::sqrt(a * (1.0 - a)));
      break;
    case kFamilyBinomial:
      set(a * b, a * b * (1.0 - a), (1.0 - 2.0 * a) / std::sqrt(a * b * (1.0 - a)));
      break;
    case kFamilyDiscreteUniform: {
      const double n = b - a + 1.0;
      set((a + b) / 2.0, (n * n - 1.0) / 12.0, n > 1.0 ? std::optional<double>(0.0) : std::nullopt);
      break;
    }
    case kFamilyGeometric:
      set((1.0 - a) / a, (1.0 - a) / (a * a), (2.0 - a) / std::sqrt(1.0 - a));
      break;
    case kFamilyNegativeBinomial:
      set(b / a, b * (1.0 - a) / (a * a), (2.0 - a) / std::sqrt(b * (1.0 - a)));
      break;
    case kFamilyPoisson:
      set(a, a, 1.0 / std::sqrt(a));
      break;
    case kFamilyBeta:
      set(a / (a + b), a * b / ((a + b) * (a + b) * (a + b + 1.0)),
          2.0 * (b - a) * std::sqrt(a + b + 1.0) / ((a + b + 2.0) * std::sqrt(a * b)));
      break;
    case kFamilyChiSquare:
      set(a, 2.0 * a, std::sqrt(8.0 / a));
      break;
    case kFamilyErlang:
    case kFamilyGamma:
      set(a / b, a / (b * b), 2.0 / std::sqrt(a));
      break;
    case kFamilyExponential:
      set(a, a * a, 2.0);
      break;
    case kFamilySmallestExtremeValue:
      set(a - kEulerGamma * b, kPi * kPi * b * b / 6.0, kSmallestExtremeSkewness);
      break;
    case kFamilyF:
      // nu2 = b: the mean needs nu2 > 2, the variance nu2 > 4, the skewness nu2 > 6.
      if (b > 2.0) mean = b / (b - 2.0);
      if (b > 4.0) {
        variance = 2.0 * b * b * (a + b - 2.0) / (a * (b - 2.0) * (b - 2.0) * (b - 4.0));
      }
      if (b > 6.0) {
        skewness = (2.0 * a + b - 2.0) * std::sqrt(8.0 * (b - 4.0)) /
                   ((b - 6.0) * std::sqrt(a * (a + b - 2.0)));
      }
      break;
    case kFamilyLaplace:
      set(a, 2.0 / (b * b), 0.0);
      break;
    case kFamilyLogistic:
    case kFamilyNormal:
      set(a, b * b, 0.0);
      break;
    case kFamilyLognormal: {
      const double ratio = b / a;
      set(a, b * b, (ratio * ratio + 3.0) * ratio);
      break;
    }
    case kFamilyPareto:
      if (a > 1.0) mean = a / (a - 1.0);
      if (a > 2.0) variance = a / ((a - 1.0) * (a - 1.0) * (a - 2.0));
      if (a > 3.0) skewness = 2.0 * (1.0 + a) / (a - 3.0) * std::sqrt((a - 2.0) / a);
      break;
    case kFamilyStudentT:
      if (a > 1.0) mean = 0.0;
      if (a > 2.0) variance = a / (a - 2.0);
      if (a > 3.0) skewness = 0.0;
      break;
    case kFamilyTriangular: {
      // lowest a, mode b, highest c
      const double q = a * a + b * b + c * c - a * b - a * c - b * c;
      set((a + b + c) / 3.0, q / 18.0,
          std::sqrt(2.0) * (a + c - 2.0 * b) * (2.0 * a - c - b) * (a - 2.0 * c + b) /
              (5.0 * std::pow(q, 1.5)));
      break;
    }
    case kFamilyUniform:
      set((a + b) / 2.0, (b - a) * (b - a) / 12.0, 0.0);
      break;
    case kFamilyWeibull: {
      const Moments3 m = WeibullMoments(a, b);
      set(m.mean, m.variance, m.skewness);
      break;
    }
    default:
      break;
  }
  MemberMoments result;
  auto finite = [](std::optional<double> v) {
    return v.has_value() && std::isfinite(*v) ? v : std::nullopt;
  };
  result.mean = finite(mean);
  if (variance.has_value() && *variance >= 0.0) result.sd = finite(std::sqrt(*variance));
  result.skewness = finite(skewness);
  return result;
}

DisplayRange DisplayRangeOf(const FamilyChoiceEntry& family, const DistributionMember& member) {
  DisplayRange range{0.0, 0.0};
  FamilyRange(family.code, 0, member.parameters, &range.upper, &range.lower);
  const double low = FamilyQuantile(family.code, 0, member.parameters, kRangeLowProbability);
  const double high = FamilyQuantile(family.code, 0, member.parameters, kRangeHighProbability);
  if (!IsMarker(low) && std::isfinite(low) && low < range.lower) range.lower = low;
  if (!IsMarker(high) && std::isfinite(high) && high > range.upper) range.upper = high;
  return range;
}

double DensityAt(const FamilyChoiceEntry& family, const DistributionMember& member, double x) {
  if (family.counting && x != std::floor(x)) return 0.0;
  const double value = FamilyDensity(family.code, 0, member.parameters, x);
  // The library marks a value outside the support; its probability or density is 0.
  return IsMarker(value) ? 0.0 : value;
}

double CdfAt(const FamilyChoiceEntry& family, const DistributionMember& member, double x) {
  return FamilyCdf(family.code, 0, member.parameters, x);
}

double SurvivalAt(const FamilyChoiceEntry& family, const DistributionMember& member, double x) {
  const double cdf = CdfAt(family, member, x);
  return IsMarker(cdf) ? cdf : 1.0 - cdf;
}

std::optional<double> HazardAt(const FamilyChoiceEntry& family, const DistributionMember& member,
                               double x) {
  const double density = DensityAt(family, member, x);
  // For whole numbers P(X >= x) = P(X > x - 1).
  const double survival = SurvivalAt(family, member, family.counting ? x - 1.0 : x);
  if (IsMarker(survival) || !(survival > 0.0)) return std::nullopt;
  return density / survival;
}

double QuantileAt(const FamilyChoiceEntry& family, const DistributionMember& member, double p) {
  const double q = FamilyQuantile(family.code, 0, member.parameters, p);
  if (!family.counting || IsMarker(q)) return q;
  // The library's search may sum the other tail; where p is a value of the distribution
  // function itself, that sum can miss it by the last bit and give the next whole number. The
  // quantile is the smallest k with P(X <= k) >= p as CdfAt computes it.
  const double below = CdfAt(family, member, q - 1.0);
  return !IsMarker(below) && below >= p ? q - 1.0 : q;
}

std::vector<double> TablePoints(const FamilyChoiceEntry& family, DisplayRange range, int count) {
  std::vector<double> points;
  if (count < 1) return points;
  const double step = count > 1 ? (range.upper - range.lower) / (count - 1) : 0.0;
  points.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    double x = i == count - 1 && count > 1 ? range.upper : range.lower + step * i;
    if (family.counting) {
      x = std::floor(x + 0.5);
      if (!points.empty() && x <= points.back()) continue;
    }
    points.push_back(x);
  }
  return points;
}

std::vector<TableValue> TableValues(const FamilyChoiceEntry& family,
                                    const DistributionMember& member,
                                    const std::vector<double>& points) {
  std::vector<TableValue> values;
  values.reserve(points.size());
  if (!family.counting) {
    for (double x : points)
      values.push_back({x, DensityAt(family, member, x), CdfAt(family, member, x)});
    return values;
  }
  // One library distribution function at the first point, then its probabilities added up
  // along the whole numbers: the cost is the width of the range, not points times width.
  double cdf = 0.0;
  double last = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double x = points[i];
    if (i == 0 || IsMarker(cdf)) {
      cdf = CdfAt(family, member, x);
    } else {
      for (double k = last + 1.0; k <= x; k += 1.0) cdf += DensityAt(family, member, k);
      if (cdf > 1.0) cdf = 1.0;
    }
    last = x;
    values.push_back({x, DensityAt(family, member, x), cdf});
  }
  return values;
}
