#include "stats/normal.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/safe_math.h"

namespace {

// Abramowitz and Stegun 26.2.17: the constant p of t = 1/(1 + p z).
constexpr double kCdfP = 0.2316419;
// The coefficients b1..b5 of 26.2.17 divided by sqrt(2 pi), so that the density's factor is
// folded in (b1 = 0.319381530, b2 = -0.356563782, b3 = 1.781477937, b4 = -1.821255978,
// b5 = 1.330274429).
constexpr double kCdfC1 = 0.12741479589629858287;
constexpr double kCdfC2 = -0.14224836829963931386;
constexpr double kCdfC3 = 0.71070687067161981894;
constexpr double kCdfC4 = -0.72657601305806150446;
constexpr double kCdfC5 = 0.53070271426497374643;

// Odeh and Evans, AS 70: the numerator N(y) = -P(y), whose y coefficient is exactly 1
// (p0 = -0.322232431088, p2 = -0.342242088547, p3 = -0.0204231210245, p4 = -0.453642210148e-4).
constexpr double kQuantileA0 = 0.322232431088;
constexpr double kQuantileA2 = 0.342242088547;
constexpr double kQuantileA3 = 0.0204231210245;
constexpr double kQuantileA4 = 0.453642210148e-4;
// AS 70: the denominator Q(y), q0..q4.
constexpr double kQuantileB0 = 0.0993484626060;
constexpr double kQuantileB1 = 0.588581570495;
constexpr double kQuantileB2 = 0.531103462366;
constexpr double kQuantileB3 = 0.103537752850;
constexpr double kQuantileB4 = 0.38560700634e-2;

// The smallest tail for which AS 70 states its accuracy; below it the rational function drifts
// (0.7 off at 1e-300).
constexpr double kAs70Least = 1e-20;
// Newton's steps on the logarithm of the tail; from AS 70's value three reach the doubles.
constexpr int kPolishSteps = 6;
constexpr double kLogInverseSqrtTwoPi = -0.91893853320467274178032973640562;
// Below this |p - 1/2| (the quantile below 0.0501) AS 70's absolute 1.5e-8 would exceed 3e-7 of
// the quantile: the central series serves instead; its first omitted term is below 1e-18 of the
// quantile there.
constexpr double kCentralSeriesBelow = 0.02;
// The inverse of Pr(0 < Z <= x) = q as a series in s = sqrt(2 pi) q:
// x = s + s^3/6 + 7 s^5/120 + 127 s^7/5040 + 4369 s^9/362880 + 34807 s^11/5702400 + ...
// (the reversion of x - x^3/6 + x^5/40 - ..., Abramowitz and Stegun 26.2.10 times sqrt(2 pi)).
constexpr double kSqrtTwoPi = 2.5066282746310005024157652848110;
constexpr double kCentralC3 = 1.0 / 6.0;
constexpr double kCentralC5 = 7.0 / 120.0;
constexpr double kCentralC7 = 127.0 / 5040.0;
constexpr double kCentralC9 = 4369.0 / 362880.0;
constexpr double kCentralC11 = 34807.0 / 5702400.0;

double CentralQuantileSeries(double q) {
  const double s = kSqrtTwoPi * q;
  const double s2 = s * s;
  return s + s * s2 *
                 (kCentralC3 +
                  s2 * (kCentralC5 + s2 * (kCentralC7 + s2 * (kCentralC9 + s2 * kCentralC11))));
}

// Ours: the upper deviate w of a tail r below kAs70Least, by Newton's method on
// ln Pr(Z > w) = ln r with Cody's tail (NormalUpperTail, relative precision that far out), whose
// derivative is -phi(w)/Pr(Z > w), from AS 70's w.
double PolishedTailDeviate(double r, double w) {
  const double target = std::log(r);
  for (int i = 0; i < kPolishSteps; ++i) {
    const double tail = NormalUpperTail(w);
    if (!(tail > 0.0)) break;
    const double logDensity = kLogInverseSqrtTwoPi - 0.5 * w * w;
    const double step = (std::log(tail) - target) * std::exp(std::log(tail) - logDensity);
    w += step;
    if (std::fabs(step) <= 1e-15 * w) break;
  }
  return w;
}

}  // namespace

// Standard normal distribution function.
// Source: Abramowitz and Stegun (1964), Handbook of Mathematical Functions, 26.2.17: the upper
// tail is phi(z) t (b1 + t (b2 + ... + t b5)) with t = 1/(1 + p z), the lower tail by symmetry.
// Changes: the five coefficients carry the factor 1/sqrt(2 pi) of the density; the exponent
// -x^2/2 is clamped at kExpLowerBound, so that the tail far out is a tiny positive number rather
// than 0; for negative x the upper tail q is returned as it is (forming 0.5 - (0.5 - q) would
// round every q below 2.8e-17 to 0).
// Accuracy claimed: absolute error below 7.5e-8 for every x.
// Domain: every x; exactly 0.5 at +-0; 1 and 0 at +-infinity; a NaN is refused.
double NormalCdf(double x) {
  if (x == 0.0) return 0.5;
  if (IsNan(x)) return RejectArguments("NormalCdf");  // ours: the formula would give NaN
  const double z = std::fabs(x);
  const double t = 1.0 / (1.0 + kCdfP * z);
  double e = -0.5 * x * x;
  if (e < kExpLowerBound) e = kExpLowerBound;
  const double f = SafeExp(e);
  const double q = f * t * (kCdfC1 + t * (kCdfC2 + t * (kCdfC3 + t * (kCdfC4 + t * kCdfC5))));
  if (x > 0.0) return 0.5 + (0.5 - q);
  return q;
}

// NormalCdf((x - mean) / sd); sd is not tested.
// Ours: where x - mean overflows though both are doubles (1e308 less -1e308), the standardised
// value is formed as x/sd - mean/sd, which is finite whenever the quotient is (it had been
// infinite, and the probability 1 for 0.977).
double NormalCdfScaled(double x, double mean, double sd) {
  const double difference = x - mean;
  if (std::fabs(difference) == HUGE_VAL && std::fabs(x) < HUGE_VAL && std::fabs(mean) < HUGE_VAL) {
    return NormalCdf(x / sd - mean / sd);
  }
  return NormalCdf(difference / sd);
}

// Standard normal quantile (lower tail).
// Source: Odeh, R. E. and Evans, J. O. (1974), The percentage points of the normal
// distribution, Applied Statistics 23, algorithm AS 70: x = y + P(y)/Q(y), y = sqrt(-2 ln r),
// r the smaller tail, with the published coefficients.
// Changes: the rational part is written y - N(y)/Q(y) with N = -P; p = 0 and p = 1 return the
// stand-ins kNormalQuantileAtZero and kNormalQuantileAtOne, p = 0.5 returns exactly 0. Ours:
// below kAs70Least, AS 70's range, its value starts Newton's steps on Cody's tail (it had been
// 0.7 off at p = 1e-300).
// Ours: for |x| < 0.05 (|p - 1/2| < kCentralSeriesBelow) the quantile's Taylor series at
// p = 1/2, so that a quantile near 0 keeps its relative digits.
// Accuracy claimed: absolute error 1.5e-8 for 1e-20 < p < 1 - 1e-20 (measured worst 1.501e-8),
// relative to rounding below |x| = 0.05; see statmod eval --list for the measured figures.
// Domain: 0 <= p <= 1; a p outside it or a NaN is refused.
double NormalQuantile(double p) {
  if (p == 1.0) return kNormalQuantileAtOne;
  if (p == 0.0) return kNormalQuantileAtZero;
  if (!(p > 0.0 && p < 1.0)) return RejectArguments("NormalQuantile");  // ours
  if (p == 0.5) return 0.0;
  // ours: near p = 1/2 AS 70's absolute 1.5e-8 is no relative accuracy (1.7e-8 for 2.5e-9 at
  // p = 0.5 + 1e-9); there the inverse's own Taylor series in p - 1/2 (exact) is summed instead,
  // to rounding and without an exponential
  const double q = p - 0.5;
  if (std::fabs(q) < kCentralSeriesBelow) return CentralQuantileSeries(q);
  const double r = p < 0.5 ? p : 1.0 - p;
  const double y = SafeSqrt(-2.0 * SafeLog(r));
  const double n =
      (((kQuantileA4 * y + kQuantileA3) * y + kQuantileA2) * y + 1.0) * y + kQuantileA0;
  const double d =
      (((kQuantileB4 * y + kQuantileB3) * y + kQuantileB2) * y + kQuantileB1) * y + kQuantileB0;
  double w = y - n / d;
  if (r < kAs70Least) w = PolishedTailDeviate(r, w);
  return q >= 0.0 ? w : -w;
}

double NormalQuantileScaled(double p, double mean, double sd) {
  const double z = NormalQuantile(p);
  if (z == kUndefinedResult) return z;  // ours: keep the marker of a refused p
  return mean + sd * z;
}
