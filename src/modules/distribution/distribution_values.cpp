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
  std::optional<double> mean;
  std::optional<double> sd;
  std::optional<double> skewness;
};

// zeta(n) - 1 for n = 2 .. 30; beyond, 2^-n (1 + (2/3)^n) is zeta(n) - 1 to rounding.
constexpr double kZetaMinusOne[29] = {
    0.64493406684822643647,   0.2020569031595942854,     0.082323233711138191516,
    0.036927755143369926331,  0.017343061984449139715,   0.0083492773819228268398,
    0.0040773561979443393787, 0.0020083928260822144179,  0.00099457512781808533715,
    0.0004941886041194645587, 0.00024608655330804829864, 0.00012271334757848914675,
    6.1248135058704829259e-5, 3.0588236307020493552e-5,  1.5282259408651871733e-5,
    7.6371976378997622736e-6, 3.8172932649998398565e-6,  1.9082127165539389257e-6,
    9.5396203387279611315e-7, 4.7693298678780646312e-7,  2.3845050272773299e-7,
    1.1921992596531107307e-7, 5.9608189051259479612e-8,  2.9803503514652280186e-8,
    1.4901554828365041235e-8, 7.450711789835429492e-9,   3.7253340247884570548e-9,
    1.8626597235130490064e-9, 9.3132743241966818287e-10};
// Up to this 1/k the moments come from power series in 1/k.
constexpr double kWeibullSeriesUpTo = 1.0 / 6.0;
// Terms of those series: they fall at least by half each (the nearest singularity is at
// 1/k = -1/3), so that this many reach the doubles.
constexpr int kWeibullSeriesTerms = 64;

double Zeta(int n) {
  if (n - 2 < 29) return 1.0 + kZetaMinusOne[n - 2];
  return 1.0 + std::ldexp(1.0 + std::pow(2.0 / 3.0, n), -n);
}

// The coefficients e_n of exp(D(t, e)) = sum_n e_n e^n for
// D(t, e) = ln Gamma(1 + t e) - t ln Gamma(1 + e) = sum_(n>=2) (-1)^n zeta(n) (t^n - t) e^n / n
// (the terms in e cancel exactly), by n e_n = sum_k k d_k e_(n-k).
void ExponentialSeries(double t, double* e) {
  double d[kWeibullSeriesTerms] = {0.0, 0.0};
  double tPower = t;
  for (int n = 2; n < kWeibullSeriesTerms; ++n) {
    tPower *= t;
    d[n] = (n % 2 == 0 ? 1.0 : -1.0) * Zeta(n) * (tPower - t) / n;
  }
  e[0] = 1.0;
  for (int n = 1; n < kWeibullSeriesTerms; ++n) {
    double sum = 0.0;
    for (int k = 2; k <= n; ++k) sum += k * d[k] * e[n - k];
    e[n] = sum / n;
  }
}

// sum_(n >= first) c_n x^(n - first) by Horner's rule.
double SeriesFrom(const double* c, int first, double x) {
  double sum = 0.0;
  for (int n = kWeibullSeriesTerms - 1; n >= first; --n) sum = sum * x + c[n];
  return sum;
}

// Moments of a Weibull member from E[X^t] = eta^t Gamma(1 + t e), e = 1/k. Ours: the central
// moments relative to the mean, var/mean^2 = E2 - 1 and mu3/mean^3 = E3 - 3 E2 + 2 with
// Et = exp(ln Gamma(1 + t e) - t ln Gamma(1 + e)), without the differences of nearly equal raw
// moments (Gamma(1 + 2e) - Gamma(1 + e)^2) that had cancelled for a large shape (skewness 9.5e7
// for -1.14 at k = 1e8): up to e = 1/6 as power series in e whose terms below e^2 (e^3 for the
// third moment) cancel exactly in their coefficients, and the ratios taken with those powers
// divided out, so that no shape is too large; beyond, from the logarithms of Gamma, so that a
// moment that is still a double keeps its value where the raw moments have left the doubles
// (Gamma(201) at k = 0.01, whose overflow had left the standard deviation undefined).
Moments3 WeibullMoments(double k, double eta) {
  const double e = 1.0 / k;
  const double logMeanValue = std::log(eta) + std::lgamma(1.0 + e);
  Moments3 m;
  if (logMeanValue < 709.0) m.mean = std::exp(logMeanValue);
  if (e <= kWeibullSeriesUpTo) {
    double e2[kWeibullSeriesTerms];
    double e3[kWeibullSeriesTerms];
    ExponentialSeries(2.0, e2);
    ExponentialSeries(3.0, e3);
    double c[kWeibullSeriesTerms];
    for (int n = 0; n < kWeibullSeriesTerms; ++n) c[n] = e3[n] - 3.0 * e2[n];
    const double variancePerE2 = SeriesFrom(e2, 2, e);  // (var/mean^2)/e^2
    const double thirdPerE3 = SeriesFrom(c, 3, e);      // (mu3/mean^3)/e^3
    if (m.mean.has_value()) m.sd = *m.mean * std::sqrt(variancePerE2) * e;
    m.skewness = thirdPerE3 / std::pow(variancePerE2, 1.5);
    return m;
  }
  const double logMean = std::lgamma(1.0 + e);
  const double d2 = std::lgamma(1.0 + 2.0 * e) - 2.0 * logMean;
  const double d3 = std::lgamma(1.0 + 3.0 * e) - 3.0 * logMean;
  // ln(var/mean^2) = ln expm1(D2), which for a large D2 is D2 + log1p(-e^-D2)
  const double logRelativeVariance =
      d2 > 1.0 ? d2 + std::log1p(-std::exp(-d2)) : std::log(std::expm1(d2));
  const double logSd = logMeanValue + 0.5 * logRelativeVariance;
  if (logSd < 709.0) m.sd = std::exp(logSd);
  if (d3 < 700.0) {
    m.skewness = (std::expm1(d3) - 3.0 * std::expm1(d2)) / std::exp(1.5 * logRelativeVariance);
  } else {
    // e^(D3 - 1.5 ln expm1(D2)) (1 - 3 e^(D2 - D3) + 2 e^-D3)
    const double logSkewness =
        d3 - 1.5 * logRelativeVariance + std::log1p(-3.0 * std::exp(d2 - d3) + 2.0 * std::exp(-d3));
    if (logSkewness < 709.0) m.skewness = std::exp(logSkewness);
  }
  return m;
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
  std::optional<double> sd;  // where it is formed directly, not from the variance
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
      // lowest a, mode b, highest c. Ours: in the distances u = b - a and v = c - a from the
      // lowest value, q = a^2 + b^2 + c^2 - ab - ac - bc = u^2 + v^2 - uv, without the
      // cancellation of squares the size of a^2 (a row 1 wide at 1e8 had given an sd of 0, and
      // narrow rows elsewhere many times the true one)
      const double u = b - a;
      const double v = c - a;
      const double q = u * u + v * v - u * v;
      set(a + (u + v) / 3.0, q / 18.0,
          std::sqrt(2.0) * (v - 2.0 * u) * -(u + v) * (u - 2.0 * v) / (5.0 * std::pow(q, 1.5)));
      break;
    }
    case kFamilyUniform:
      set((a + b) / 2.0, (b - a) * (b - a) / 12.0, 0.0);
      break;
    case kFamilyWeibull: {
      const Moments3 m = WeibullMoments(a, b);
      mean = m.mean;
      sd = m.sd;
      skewness = m.skewness;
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
  if (sd.has_value()) result.sd = finite(sd);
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
  // The family's own upper tail: 1 - P(X <= x) loses every digit once P(X <= x) rounds to 1
  // (the normal's P(X > 8) came out as 6.66e-16 for 6.22e-16, the chi-square's far tail as 0).
  return FamilySurvival(family.code, 0, member.parameters, x);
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
