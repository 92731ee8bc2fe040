#include "stats/f_upper_tail.h"

#include <cmath>

#include "stats/argument_checks.h"

namespace {

// Below this, a denominator of the continued fraction is replaced by it (Lentz's guard).
constexpr double kTiny = 1.0e-300;
constexpr double kHalfLogTwoPi = 0.91893853320467274178;
// From this argument on, ln Gamma's Stirling series with the terms below is exact to rounding.
constexpr double kStirlingFrom = 10.0;

// The Stirling series' correction ln Gamma(z) - ((z - 1/2) ln z - z + ln(2 pi)/2) for
// z >= kStirlingFrom: 1/(12 z) - 1/(360 z^3) + 1/(1260 z^5) - 1/(1680 z^7) + 1/(1188 z^9),
// whose next term is below 1e-14 of the sum there (Abramowitz and Stegun 6.1.41).
double StirlingCorrection(double z) {
  const double r = 1.0 / z;
  const double r2 = r * r;
  return r * (1.0 / 12.0 -
              r2 * (1.0 / 360.0 - r2 * (1.0 / 1260.0 - r2 * (1.0 / 1680.0 - r2 / 1188.0))));
}

// ln B(p, q). When the larger argument is at least kStirlingFrom, ln Gamma(big) -
// ln Gamma(big + small) comes from the Stirling series as
// -small ln big - (big + small - 1/2) log1p(small / big) + small + corrections, which keeps its
// digits where the two logarithms of Gamma would cancel (big in the billions, small a few).
double LogBeta(double p, double q) {
  const double small = p < q ? p : q;
  const double big = p < q ? q : p;
  if (big < kStirlingFrom) return std::lgamma(p) + std::lgamma(q) - std::lgamma(p + q);
  const double difference = -small * std::log(big) - (big + small - 0.5) * std::log1p(small / big) +
                            small + StirlingCorrection(big) - StirlingCorrection(big + small);
  // ln Gamma(small) itself; through Stirling as well when it is large, for the same reason.
  const double logGammaSmall =
      small < kStirlingFrom
          ? std::lgamma(small)
          : (small - 0.5) * std::log(small) - small + kHalfLogTwoPi + StirlingCorrection(small);
  return logGammaSmall + difference;
}

// The continued fraction of I_x(p, q) = x^p (1 - x)^q / (p B(p, q)) * fraction, evaluated by
// the modified Lentz method (Press, Teukolsky, Vetterling and Flannery, Numerical Recipes, 3rd
// ed. 2007, section 6.4, betacf); it converges fast for x < (p + 1)/(p + q + 2). Negative when
// it has not converged within kFTailMostTerms terms.
double BetaContinuedFraction(double x, double p, double q) {
  const double sum = p + q;
  double c = 1.0;
  double d = 1.0 - sum * x / (p + 1.0);
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1.0 / d;
  double h = d;
  for (int m = 1; m <= kFTailMostTerms; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (q - m) * x / ((p - 1.0 + m2) * (p + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    h *= d * c;
    aa = -(p + m) * (sum + m) * x / ((p + m2) * (p + 1.0 + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < 1.0e-15) return h;
  }
  return -1.0;
}

// Q(s, x) = Gamma(s, x)/Gamma(s), the regularised upper incomplete gamma function: its power
// series for x < s + 1 (as 1 - P), its continued fraction by the modified Lentz method otherwise
// (Numerical Recipes, 3rd ed., section 6.2, gser and gcf). Negative when neither converges within
// kFTailMostTerms terms.
double UpperIncompleteGamma(double s, double x) {
  if (x <= 0.0) return 1.0;
  if (x == HUGE_VAL) return 0.0;
  const double logFront = -x + s * std::log(x) - std::lgamma(s);
  if (x < s + 1.0) {
    double term = 1.0 / s;
    double sum = term;
    for (int n = 1; n <= kFTailMostTerms; ++n) {
      term *= x / (s + n);
      sum += term;
      if (std::fabs(term) < std::fabs(sum) * 1.0e-17) {
        const double lower = std::exp(logFront) * sum;
        return lower > 1.0 ? 0.0 : 1.0 - lower;
      }
    }
    return -1.0;
  }
  double b = x + 1.0 - s;
  double c = 1.0 / kTiny;
  double d = 1.0 / b;
  double h = d;
  for (int n = 1; n <= kFTailMostTerms; ++n) {
    const double an = -n * (n - s);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < 1.0e-16) return std::exp(logFront) * h;
  }
  return -1.0;
}

// From these sizes on, FUpperTail takes the expansion for a large p below: p at least
// kLargeP and q^2 at most kSmallQShare * N, where the expansion's first neglected term is
// below 1e-11 relative.
constexpr double kLargeP = 5.0e6;
constexpr double kSmallQShare = 1.0e-4;

// I_w(p, q) for p large and q small beside it, from t = exp(-u) in its integral:
// (1 - e^-u)^(q-1) = u^(q-1) e^(-(q-1)u/2) (1 + (q-1) u^2/24 + ...), which gives
// I_w(p, q) = Gamma(p + q)/(Gamma(p) N^q) [Q(q, N T) + (q-1) q (q+1)/(24 N^2) Q(q+2, N T)]
// with N = p + (q - 1)/2 and T = -ln w (the leading terms of DiDonato and Morris's expansion
// for a large and b small, ACM TOMS 18 (1992) 360-373, algorithm BGRAT). Here the continued
// fraction would lose about p times the rounding error, its terms cancelling with w near 1.
// logOnePlusRatio is -ln w. Negative when the incomplete gamma does not converge.
double LargePTail(double p, double q, double logOnePlusRatio) {
  const double n = p + (q - 1.0) / 2.0;
  const double z = n * logOnePlusRatio;
  // ln(Gamma(p + q)/(Gamma(p) N^q)) by the Stirling series' difference, as in LogBeta.
  const double logRatio = (p + q - 0.5) * std::log1p(q / p) - q -
                          q * std::log1p((q - 1.0) / (2.0 * p)) + StirlingCorrection(p + q) -
                          StirlingCorrection(p);
  const double leading = UpperIncompleteGamma(q, z);
  const double next = UpperIncompleteGamma(q + 2.0, z);
  if (leading < 0.0 || next < 0.0) return -1.0;
  const double correction = (q - 1.0) * q * (q + 1.0) / (24.0 * n * n);
  return std::exp(logRatio) * (leading + correction * next);
}

}  // namespace

// F upper tail.
// Source: Pr(F(a, b) > f) = I_w(b/2, a/2) with w = b/(b + a f) (Abramowitz and Stegun 26.6.2),
// the incomplete beta function by its continued fraction (26.5.8), evaluated by the modified
// Lentz method as in Numerical Recipes' betacf, and I_w(p, q) = 1 - I_{1-w}(q, p) on the side
// where the fraction would converge slowly; for b in the millions and a small beside it, the
// expansion of LargePTail.
// Changes: w and 1 - w are formed as b/(b + a f) and a f/(b + a f) and their logarithms with
// log1p, and ln B by the Stirling series' difference for large arguments (see LogBeta), so that
// an upper tail far below 1e-16 keeps its digits and degrees of freedom in the millions and
// beyond keep theirs; the side is chosen so that a small tail is formed directly, never as 1
// minus a number near 1.
// Accuracy: against the exact tail (Boost.Math's complement of the F distribution function) on
// degrees of freedom from 0.5 to 1e12 and tails from 1e-300 to near 1: relative error below 1e-8
// for a tail below 1/2 and denominator degrees of freedom up to 1e10 (1e-7 at 1e12, where both
// are large and the fraction serves), absolute below 3e-10 for a tail above 1/2.
// Domain: kFTailLeastDf <= a, b <= kFTailMostDf; 1.0 for f <= 0, 0.0 for f = +infinity; NaNs,
// and arguments that the fraction does not resolve within kFTailMostTerms terms, are refused.
double FUpperTail(double f, double a, double b) {
  if (IsNan(f) || !(a >= kFTailLeastDf && a <= kFTailMostDf) ||
      !(b >= kFTailLeastDf && b <= kFTailMostDf)) {
    return RejectArguments("FUpperTail");
  }
  if (f <= 0.0) return 1.0;
  if (f == HUGE_VAL) return 0.0;
  const double p = b / 2.0;
  const double q = a / 2.0;
  const double af = a * f;
  // ln w and ln(1 - w), with w = b/(b + a f), without forming 1 - w.
  const double ratio = af / b;
  const double logW = -std::log1p(ratio);
  const double logOneMinusW = ratio > 1.0 ? -std::log1p(1.0 / ratio) : std::log(ratio) + logW;
  const double w = 1.0 / (1.0 + ratio);
  const double oneMinusW = ratio > 1.0 ? 1.0 / (1.0 + 1.0 / ratio) : ratio / (1.0 + ratio);
  if (p >= kLargeP && q * q <= kSmallQShare * (p + (q - 1.0) / 2.0)) {
    const double tail = LargePTail(p, q, -logW);
    if (!(tail >= 0.0)) return RejectArguments("FUpperTail");  // also a NaN
    return tail > 1.0 ? 1.0 : tail;
  }
  const double logFront = p * logW + q * logOneMinusW - LogBeta(p, q);
  if (w < (p + 1.0) / (p + q + 2.0)) {
    // The tail itself: I_w(p, q).
    const double fraction = BetaContinuedFraction(w, p, q);
    if (fraction < 0.0) return RejectArguments("FUpperTail");
    const double tail = std::exp(logFront) * fraction / p;
    if (!(tail >= 0.0)) return RejectArguments("FUpperTail");
    return tail > 1.0 ? 1.0 : tail;
  }
  // 1 - I_{1-w}(q, p): the tail is at least about 1/2 here.
  const double fraction = BetaContinuedFraction(oneMinusW, q, p);
  if (fraction < 0.0) return RejectArguments("FUpperTail");
  const double lower = std::exp(logFront) * fraction / q;
  if (!(lower >= 0.0)) return RejectArguments("FUpperTail");
  const double tail = 1.0 - lower;
  return tail < 0.0 ? 0.0 : tail;
}
