#include "modules/samplesize/sample_size.h"

#include <cmath>

#include "modules/samplesize/parameter_values.h"
#include "modules/samplesize/string_ids.h"
#include "stats/chi_square.h"
#include "stats/normal.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"

namespace {

constexpr std::int32_t kLargestSize = 2147483647;

SampleSizeResult Size(std::int32_t n) {
  SampleSizeResult result;
  result.sampleSize = n;
  return result;
}

SampleSizeResult Impossible() {
  SampleSizeResult result = Size(kImpossibleSize);
  result.status = string_ids::kImpossibleOptions;
  return result;
}

SampleSizeResult TooLarge() {
  SampleSizeResult result;
  result.status = string_ids::kSampleSizeTooLarge;
  return result;
}

// The ceiling of x, at least `least`; a value beyond the 32-bit range (or not a number) is too
// large rather than wrapped around.
SampleSizeResult RoundedUp(double x, std::int32_t least) {
  const double up = std::ceil(x);
  if (!(up <= kLargestSampleSize)) return TooLarge();
  const auto n = static_cast<std::int32_t>(up + 0.5);
  return Size(n < least ? least : n);
}

// The first n from `start` on with needed(n) <= n; needed(n) is the size that the t quantiles of
// n - 1 degrees of freedom ask for. It falls toward the normal start value as n grows, so the
// search ends within a few steps of the start (measured: at most 43 steps over the dialogs'
// ranges); it stops at the 32-bit limit with a refusal.
template <typename Needed>
SampleSizeResult TSearch(double start, Needed needed) {
  SampleSizeResult first = RoundedUp(start, 2);
  if (first.status != 0) return first;
  for (std::int32_t n = first.sampleSize;; ++n) {
    if (needed(static_cast<double>(n) - 1.0) <= static_cast<double>(n)) return Size(n);
    if (n == kLargestSize) return TooLarge();
  }
}

// The mean's size for a half-width E.
SampleSizeResult MeanForPrecision(double E, double s, double a, double za) {
  if (!(E > 0.0)) return Impossible();
  const double start = SafeDivide(za * s, E);
  return TSearch(start * start, [&](double df) {
    const double t = SafeDivide(StudentTQuantile(1.0 - a, df) * s, E);
    return t * t;
  });
}

// A sum of deviates that is negative asks for a power below the level, which every size has;
// it then stands for the smallest size rather than being squared into a larger one.
double AtLeastZero(double x) {
  return x > 0.0 ? x : 0.0;
}

SampleSizeResult MeanForPower(double delta, double s, double a, double beta, double za, double zb) {
  const double start = AtLeastZero(za + zb) * s / delta;
  return TSearch(start * start, [&](double df) {
    const double sum = StudentTQuantile(1.0 - a, df) + StudentTQuantile(1.0 - beta, df);
    const double t = AtLeastZero(sum) * s / delta;
    return t * t;
  });
}

// The standard deviation's size for a relative half-width K percent: the first n at which the
// sample standard deviation falls outside sigma (1 +- K/100) with probability alpha at most,
// both tails together.
SampleSizeResult SdForPrecision(double K, double alpha) {
  if (!(K > 0.0)) return Impossible();
  // A half-width of 100 percent or more leaves no room below zero: the lower tail is empty.
  const double lower = K >= 100.0 ? 0.0 : (1.0 - 0.01 * K) * (1.0 - 0.01 * K);
  const double upper = (1.0 + 0.01 * K) * (1.0 + 0.01 * K);
  auto meets = [&](std::int32_t n) {
    const double nu = static_cast<double>(n) - 1.0;
    const double outside = ChiSquareCdf(nu * lower, nu) + (1.0 - ChiSquareCdf(nu * upper, nu));
    return outside <= alpha;
  };
  for (std::int32_t n = 2; n <= kSdLinearSearchLimit; ++n) {
    if (meets(n)) return Size(n);
  }
  if (!meets(kLargestSize)) return TooLarge();
  std::int32_t failing = kSdLinearSearchLimit;
  std::int32_t meeting = kLargestSize;
  while (meeting - failing > 1) {
    const std::int32_t middle = failing + (meeting - failing) / 2;
    if (meets(middle)) {
      meeting = middle;
    } else {
      failing = middle;
    }
  }
  return Size(meeting);
}

// Against a standard deviation sigma1 = sigma +- delta: with r = sigma / sigma1, Fisher's
// approximation gives n = 1.5 + 0.5 ((r z_a + z_b) / (r - 1))^2 on either side. The factor
// 1 / (r - 1) is formed as sigma1 / (sigma - sigma1) = sigma1 / -+delta, so that a difference
// too small to move sigma gives a size beyond any count instead of a division by 0.
SampleSizeResult SdForPower(double delta, double sigma, bool below, double za, double zb) {
  const double sigma1 = below ? sigma - delta : sigma + delta;
  const double r = sigma / sigma1;
  const double w = AtLeastZero(r * za + zb) * sigma1 / delta;
  return RoundedUp(kSdSizeOffset + 0.5 * w * w, 2);
}

// The normal approximation's size for a half-width E of a parameter whose one observation has
// standard deviation s.
SampleSizeResult NormalForPrecision(double E, double s, double za) {
  if (!(E > 0.0)) return Impossible();
  const double root = za * s / E;
  return RoundedUp(root * root, 1);
}

// The arcsine transformation's size against p1 = p0 +- delta. A spread of 0 (a difference too
// small to move the proportion in doubles) needs more observations than any count.
SampleSizeResult ProportionForPower(double p0, double p1, double za, double zb) {
  const double spread = 2.0 * std::fabs(std::asin(SafeSqrt(p1)) - std::asin(SafeSqrt(p0)));
  if (!(spread > 0.0)) return TooLarge();
  const double root = AtLeastZero(za + zb) / spread;
  return RoundedUp(root * root, 1);
}

// h = (z_a + z_b)^2 sqrt(lambda1) sqrt(lambda0) / delta^2, the square taken of (z_a + z_b) /
// delta so that a tiny delta overflows to a size beyond any count rather than underflowing
// delta^2 to 0.
SampleSizeResult PoissonForPower(double delta, double lambda0, double lambda1, double za,
                                 double zb) {
  const double root = AtLeastZero(za + zb) / delta;
  return RoundedUp(root * root * SafeSqrt(lambda1) * SafeSqrt(lambda0), 1);
}

}  // namespace

double WorkingLevel(const SampleSizeInputs& options) {
  const double alpha = 1.0 + (-0.01) * options.confidencePercent;
  return options.sidedness == kTwoSided ? alpha * 0.5 : alpha;
}

SampleSizeResult SizeSample(const SampleSizeInputs& o) {
  if (o.sidedness < kTwoSided || o.sidedness > kUpperSided) return Impossible();
  if (o.parameterKind < kKindMean || o.parameterKind > kKindPoissonMean) return Impossible();
  if (o.sizingGoal == kGoalGivenSize) {
    // A size too small for the kind has neither a half-width nor a power.
    if (o.givenSize < SmallestSize(o.parameterKind)) {
      SampleSizeResult result = Size(o.givenSize);
      result.status = string_ids::kGivenSizeTooSmall;
      return result;
    }
    return Size(o.givenSize);
  }
  if (o.sizingGoal < kGoalAbsolutePrecision || o.sizingGoal > kGoalPower) return Impossible();

  const double alpha = 1.0 + (-0.01) * o.confidencePercent;
  const double a = WorkingLevel(o);
  const double beta = 1.0 + (-0.01) * o.powerPercent;
  const double za = NormalQuantile(1.0 - a);
  const double zb = o.sizingGoal == kGoalPower ? NormalQuantile(1.0 - beta) : 0.0;
  const double relative = o.relativePrecisionPercent;
  if (o.sizingGoal == kGoalRelativePrecision && (!(relative > 0.0) || StatedValue(o) == 0.0)) {
    return Impossible();
  }
  if (o.sizingGoal == kGoalPower && !AlternativeAdmissible(o)) return Impossible();

  switch (o.parameterKind) {
    case kKindMean: {
      const double s = o.standardDeviation;
      if (o.sizingGoal == kGoalPower) return MeanForPower(o.difference, s, a, beta, za, zb);
      // The half-width is a percentage of the mean's size, whatever its sign.
      return MeanForPrecision(WantedHalfWidth(o), s, a, za);
    }
    case kKindStandardDeviation: {
      const double sigma = o.standardDeviation;
      if (o.sizingGoal == kGoalAbsolutePrecision) {
        if (!(o.absolutePrecision > 0.0)) return Impossible();
        return SdForPrecision(SafeDivide(100.0 * o.absolutePrecision, sigma), alpha);
      }
      if (o.sizingGoal == kGoalRelativePrecision) return SdForPrecision(relative, alpha);
      return SdForPower(o.difference, sigma, AlternativeBelow(o), za, zb);
    }
    default: {
      if (o.sizingGoal != kGoalPower) {
        return NormalForPrecision(WantedHalfWidth(o), ObservationSd(o), za);
      }
      if (o.parameterKind == kKindProportion) {
        return ProportionForPower(o.proportion, AlternativeValue(o), za, zb);
      }
      return PoissonForPower(o.difference, o.poissonMean, AlternativeValue(o), za, zb);
    }
  }
}

SizingMethod MethodOf(const SampleSizeInputs& o) {
  if (o.sizingGoal == kGoalGivenSize) return SizingMethod::kGivenSize;
  const bool power = o.sizingGoal == kGoalPower;
  switch (o.parameterKind) {
    case kKindMean:
      return power ? SizingMethod::kMeanPower : SizingMethod::kMeanPrecision;
    case kKindStandardDeviation:
      return power ? SizingMethod::kSdPower : SizingMethod::kSdPrecision;
    case kKindProportion:
      return power ? SizingMethod::kProportionPower : SizingMethod::kCountPrecision;
    default:
      return power ? SizingMethod::kPoissonPower : SizingMethod::kCountPrecision;
  }
}
