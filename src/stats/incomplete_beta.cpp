#include "stats/incomplete_beta.h"

#include <cmath>
#include <utility>

#include "stats/argument_checks.h"
#include "stats/beta_tails.h"
#include "stats/gamma.h"
#include "stats/safe_math.h"

namespace {

// An exponent below SafeExp's range: SafeExp turns it into 0.0 without a report.
constexpr double kBelowExpRange = -800.0;
// A running term of the reduction above this is folded into the logarithmic scale.
constexpr double kRescaleAbove = 1.0e100;
// The reduction stops early once what its remaining terms can add is below this, relative to
// the sum so far.
constexpr double kNegligibleRest = 1.0e-17;

// The published series and reduction's part I_x'(a', b') with x' = min(x, 1 - x) (a and b
// exchanged above 1/2), or kUndefinedResult where the reduction would be too long.
double PublishedPart(double x, double a, double b);
// I_x(a, b) from both tails' continued fraction, the smaller one summed directly.
double DirectIncompleteBeta(double x, double a, double b);

}  // namespace

// Regularised incomplete beta function I_x(a, b).
// Source: the power series I_x(a, b') = x^a / (a B(a, b')) (1 + sum_k a (1 - b')...(k - b') x^k
// / (k! (a + k))) for a reduced 0 < b' <= 1, and the recurrence I_x(a, c + 1) = I_x(a, c) +
// x^a (1 - x)^c / (c B(a, c)) carried from c = b' up to b (Abramowitz and Stegun 26.5.4 and
// 26.5.16); the symmetry I_x(a, b) = 1 - I_{1-x}(b, a) keeps x <= 1/2 so that the series
// converges at least like 2^-k. Everything is formed in logarithms through LogGamma.
// Changes: the m = ceil(b - 1) increments of the recurrence are summed by their ratio
// (1 - x)(a + c)/(c + 1) on a logarithmic scale, starting from the first increment's logarithm,
// instead of as m separate exponentials of sums of logarithms: the same terms, with one
// exponential in all, without the overflow of (1 - x)^-i that broke the sums for b beyond
// about 1000, and ending early once the rest cannot change the sum.
// The part computed, a sum of positive terms, is held at 1 at most (ours): the errors of its
// Gamma values can carry it past 1, and 1 minus it below 0.
// Accuracy: that of LogGamma at a, a + b' and b' (relative 3.4e-7 where an argument is at most 2,
// from A&S 6.1.36, 1.3e-14 absolute above); the series and recurrence add a few rounding errors
// per term. With x on either side of 1/2 computed from different Gamma values, the function may
// step by up to that error there.
// Domain: 0.0 for x <= 0 and 1.0 for x >= 1 whatever a and b; otherwise a and b must be
// positive and finite and b at most kBetaReductionLimit + 1; NaN arguments are refused.
double IncompleteBeta(double x, double a, double b) {
  if (IsNan(x)) return RejectArguments("IncompleteBeta");  // ours
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  if (!IsPositiveFinite(a) || !IsPositiveFinite(b)) return RejectArguments("IncompleteBeta");
  // ours: below the mean on the far side of 1/2 the result is the small tail that the symmetry
  // would form as 1 minus a number near 1; it is summed directly by the continued fraction
  if (x > 0.5 && x < a / (a + b)) return DirectIncompleteBeta(x, a, b);
  // ours: at or above its mean the part is about 1/2 or more, and the fraction below would be
  // taken after it anyway: taken at once (the two had cost twice the time). Where x <= 1/2, a is
  // above 2 and b integral, every Gamma value of the part is Stirling's (LogGamma(b') = 0 exactly
  // at b' = 1), and the part is the result itself with its own relative accuracy: kept there.
  const bool mirrored = x > 0.5;
  const bool exactPart = !mirrored && a > 2.0 && b == std::floor(b);
  const double partA = mirrored ? b : a;
  const double partB = mirrored ? a : b;
  if (!exactPart && (mirrored ? 1.0 - x : x) >= partA / (partA + partB)) {
    return DirectIncompleteBeta(x, a, b);
  }
  const double part = PublishedPart(x, a, b);
  if (part == kUndefinedResult) return DirectIncompleteBeta(x, a, b);
  if (exactPart) return part;
  // ours: a part above 1/2 leaves the smaller tail, 1 minus it, to the part's error divided by
  // that tail (3.4e-7 of the part); both tails then come from the continued fraction, the
  // smaller one summed directly
  if (part > 0.5) return DirectIncompleteBeta(x, a, b);
  return x <= 0.5 ? part : 1.0 - part;
}

namespace {

double PublishedPart(double x, double a, double b) {
  if (x > 0.5) {
    std::swap(a, b);
    x = 1.0 - x;
  }
  const double rounds = b > 1.0 ? std::ceil(b - 1.0) : 0.0;
  // ours: the reduction is linear in b; the continued fraction serves beyond
  if (rounds > kBetaReductionLimit) return kUndefinedResult;
  const double reducedB = b - rounds;

  // Power series for I_x(a, b'); the ratio is grouped so that no partial product overflows,
  // and the stop test is negated so that it also ends the loop on a NaN.
  double term = 1.0;
  double sum = 1.0;
  for (double k = 1.0;; k += 1.0) {
    term *= x * (k - reducedB) / k * ((a + k - 1.0) / (a + k));
    sum += term;
    if (!(term > kBetaSeriesTolerance * sum)) break;
  }

  const double logX = SafeLog(x);
  const double logGammaReducedB = LogGamma(reducedB);
  const double common = a * logX - LogGamma(a) + LogGamma(a + reducedB);
  double seriesLog = SafeLog(sum) - SafeLog(a) - logGammaReducedB + common;
  if (seriesLog < kBetaLogFloor) seriesLog = kBelowExpRange;
  double result = SafeExp(seriesLog);

  if (rounds >= 1.0) {
    // Increments x^a (1 - x)^c / (c B(a, c)) for c = b', b' + 1, ..., b - 1, held as
    // total * e^scale with the first increment as the unit.
    const double oneMinusX = 1.0 - x;
    double scale = common + reducedB * SafeLog(oneMinusX) - logGammaReducedB - SafeLog(reducedB);
    double increment = 1.0;
    double total = 1.0;
    // With a <= 1 the ratios stay below 1 - x, so what is left after a term is at most the
    // term times (1 - x)/x.
    const double restFactorSmallA = oneMinusX / x;
    const long count = static_cast<long>(rounds);  // at most kBetaReductionLimit
    for (long i = 1; i < count; ++i) {
      const double c = reducedB + static_cast<double>(i - 1);
      const double ratio = oneMinusX * (a + c) / (c + 1.0);
      if (ratio > kRescaleAbove) {
        scale += SafeLog(ratio);
        total /= ratio;
      } else {
        increment *= ratio;
      }
      total += increment;
      if (increment > kRescaleAbove) {
        scale += SafeLog(increment);
        total /= increment;
        increment = 1.0;
      }
      // Every 32 rounds: stop once the rest cannot change the sum. With a > 1 the ratios fall
      // as c grows, so once below 1 they bound the rest by a geometric series; the count of
      // rounds left bounds it too.
      if ((i & 31) == 0) {
        double restFactor = static_cast<double>(count - i);
        if (a <= 1.0) {
          if (restFactorSmallA < restFactor) restFactor = restFactorSmallA;
        } else if (ratio < 1.0) {
          const double geometric = ratio / (1.0 - ratio);
          if (geometric < restFactor) restFactor = geometric;
        }
        if (increment * restFactor < kNegligibleRest * total) break;
      }
    }
    double incrementsLog = SafeLog(total) + scale;
    if (incrementsLog < kBetaLogFloor) incrementsLog = kBelowExpRange;
    result += SafeExp(incrementsLog);
  }
  // ours: the Gamma values' errors (up to 3.4e-7 below 2) can carry a sum near 1 past it
  if (result > 1.0) result = 1.0;
  return result;
}

double DirectIncompleteBeta(double x, double a, double b) {
  double lower;
  double upper;
  if (!BetaTails(BetaPointOf(x), a, b, &lower, &upper)) return RejectArguments("IncompleteBeta");
  return lower;
}

}  // namespace
