#include "stats/beta_tails.h"

#include <cmath>

#include "stats/gamma_tails.h"
#include "stats/safe_math.h"
#include "stats/stirling.h"

namespace {

// Below this, a denominator of the continued fraction is replaced by it (Lentz's guard).
constexpr double kTiny = 1.0e-300;
// The fraction has converged once a step is within an ulp of 1.
constexpr double kFractionStop = 2.3e-16;
constexpr double kTwoPi = 6.283185307179586476925286766559;
// From these sizes on the direct tail is taken from the expansion for a large first parameter
// and a small second one (LargeFirstTail): the first at least kLargeFirst and the square of the
// second at most kSmallSecondShare of the first, where the expansion's first neglected term is
// below 1e-11 relative and the continued fraction would lose about the first parameter times
// the rounding error.
constexpr double kLargeFirst = 5.0e6;
// From this shape on, both tails are large at (a + 1)/(a + b + 2).
constexpr double kBalancedShape = 0.5;
constexpr double kSmallSecondShare = 1.0e-4;
// Where both parameters exceed this, the continued fraction needs about the square root of the
// smaller one in terms and loses that many roundings (4e-8 of I_x at a = b = 1e15, 6e-6 at
// 1e18): both tails are refused there rather than given with digits they do not have.
constexpr double kBothLargest = 1.0e14;

bool BothTooLarge(double a, double b) {
  return a > kBothLargest && b > kBothLargest;
}

// The continued fraction of I_x(a, b) = x^a (1 - x)^b / (a B(a, b)) * fraction (Abramowitz and
// Stegun 26.5.8), evaluated by the modified Lentz method (Press, Teukolsky, Vetterling and
// Flannery, Numerical Recipes, 3rd ed. 2007, section 6.4, betacf); it converges fast for
// x < (a + 1)/(a + b + 2). Negative when it has not converged within kBetaTailMostTerms terms.
double BetaContinuedFraction(double x, double a, double b) {
  const double sum = a + b;
  double c = 1.0;
  double d = 1.0 - sum * x / (a + 1.0);
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1.0 / d;
  double h = d;
  for (int m = 1; m <= kBetaTailMostTerms; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (b - m) * x / ((a - 1.0 + m2) * (a + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    h *= d * c;
    aa = -(a + m) * (sum + m) * x / ((a + m2) * (a + 1.0 + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) <= kFractionStop) return h;
  }
  return -1.0;
}

// I_x(p, q) for p large and q small beside it, from t = exp(-u) in its integral:
// (1 - e^-u)^(q-1) = u^(q-1) e^(-(q-1)u/2) (1 + (q-1) u^2/24 + ...), which gives
// I_x(p, q) = Gamma(p + q)/(Gamma(p) N^q) [Q(q, N T) + (q-1) q (q+1)/(24 N^2) Q(q+2, N T)]
// with N = p + (q - 1)/2 and T = -ln x (the leading terms of DiDonato and Morris's expansion for
// a large and b small, ACM TOMS 18 (1992) 360-373, algorithm BGRAT). Negative when the
// incomplete gamma does not converge.
double LargeFirstTail(double p, double q, double minusLogX) {
  const double n = p + (q - 1.0) / 2.0;
  const double z = n * minusLogX;
  // ln(Gamma(p + q)/(Gamma(p) N^q)) by the Stirling series' difference, as in LogBeta.
  const double logRatio = (p + q - 0.5) * std::log1p(q / p) - q -
                          q * std::log1p((q - 1.0) / (2.0 * p)) + StirlingCorrection(p + q) -
                          StirlingCorrection(p);
  double lower;
  double leading;
  double next;
  if (!GammaTails(q, z, &lower, &leading) || !GammaTails(q + 2.0, z, &lower, &next)) return -1.0;
  const double correction = (q - 1.0) * q * (q + 1.0) / (24.0 * n * n);
  return std::exp(logRatio) * (leading + correction * next);
}

bool LargeFirstSmallSecond(double p, double q) {
  return p >= kLargeFirst && q * q <= kSmallSecondShare * (p + (q - 1.0) / 2.0);
}

// ln I_x(a, b) formed directly, for x below the mean (or for a large a beside a small b). NaN
// when it does not converge.
double DirectLogTail(const BetaPoint& point, double a, double b) {
  if (LargeFirstSmallSecond(a, b)) {
    const double tail = LargeFirstTail(a, b, -point.logX);
    return tail >= 0.0 ? std::log(tail) : NAN;
  }
  const double fraction = BetaContinuedFraction(point.x, a, b);
  if (fraction < 0.0) return NAN;
  return BetaLogPowerTerm(point, a, b) + std::log(fraction / a);
}

// I_x(a, b) formed directly, as DirectLogTail; negative when it does not converge.
double DirectTail(const BetaPoint& point, double a, double b) {
  if (LargeFirstSmallSecond(a, b)) return LargeFirstTail(a, b, -point.logX);
  const double fraction = BetaContinuedFraction(point.x, a, b);
  if (fraction < 0.0) return -1.0;
  return BetaPowerTerm(point, a, b) * fraction / a;
}

BetaPoint Mirrored(const BetaPoint& point) {
  return {point.y, point.x, point.logY, point.logX};
}

// ln(1 + e^t) without overflow or loss for any t.
double LogOnePlusExp(double t) {
  return t > 0.0 ? t + std::log1p(std::exp(-t)) : std::log1p(std::exp(t));
}

}  // namespace

// ln B(a, b). When the larger argument is at least kStirlingCorrectionFrom,
// ln Gamma(big) - ln Gamma(big + small) comes from the Stirling series as
// -small ln big - (big + small - 1/2) log1p(small / big) + small + corrections, which keeps its
// digits where the two logarithms of Gamma would cancel (big in the billions, small a few).
double LogBeta(double a, double b) {
  const double small = a < b ? a : b;
  const double big = a < b ? b : a;
  if (big < kStirlingCorrectionFrom) {
    // Searches and quadratures ask for ln B at the same arguments point after point: the last
    // value is kept, one per thread, and the three ln Gamma are taken only when a or b changes.
    thread_local double lastA = NAN;
    thread_local double lastB = NAN;
    thread_local double lastLogBeta = NAN;
    if (a != lastA || b != lastB) {
      lastLogBeta = ReentrantLogGamma(a) + ReentrantLogGamma(b) - ReentrantLogGamma(a + b);
      lastA = a;
      lastB = b;
    }
    return lastLogBeta;
  }
  const double difference = -small * std::log(big) - (big + small - 0.5) * std::log1p(small / big) +
                            small + StirlingCorrection(big) - StirlingCorrection(big + small);
  // ln Gamma(small) itself; through Stirling as well when it is large, for the same reason.
  const double logGammaSmall =
      small < kStirlingCorrectionFrom
          ? ReentrantLogGamma(small)
          : (small - 0.5) * std::log(small) - small + kHalfLogTwoPi + StirlingCorrection(small);
  return logGammaSmall + difference;
}

// x^a y^b / B(a, b). For a, b >= kStirlingCorrectionFrom, with x0 = a/(a + b), y0 = b/(a + b)
// and Stirling's series for the three Gamma values,
// x^a y^b / B(a, b) = sqrt(a b / (2 pi (a + b))) e^-(a u(e1) + b u(e2) + D), u(e) = e - ln(1 + e),
// e1 = (x - x0)/x0, e2 = (y - y0)/y0 and D the Stirling corrections at a, b and a + b (the
// form of DiDonato and Morris's BRCOMP, ACM TOMS 18 (1992)): the exponent is a sum of two
// non-negative terms, where a ln x + b ln y - ln B(a, b) would be the difference of numbers of
// the size of a + b. The distance from the centre comes from the smaller of x and y, the other's
// rounding left out (a e1 + b e2 = 0 exactly when x + y = 1).
double BetaPowerTerm(const BetaPoint& point, double a, double b) {
  return std::exp(BetaLogPowerTerm(point, a, b));
}

double BetaLogPowerTerm(const BetaPoint& point, double a, double b) {
  const double x = point.x;
  const double y = point.y;
  if (a < kStirlingCorrectionFrom || b < kStirlingCorrectionFrom) {
    return a * point.logX + b * point.logY - LogBeta(a, b);
  }
  const double total = a + b;
  const double x0 = a / total;
  const double y0 = b / total;
  // d = x - x0 = y0 - y from x (a + b) - a with the sum's rounding error carried (Knuth's
  // two-sum) and the product formed exactly by fma: the rounding of x0 itself would put an error
  // of eps a / (a + b) into d, and through a e1^2/2 a relative error of some 1e-9 into the tails
  // at a + b of 1e12.
  const double totalError = (a - (total - (total - a))) + (b - (total - a));
  const double d = x <= y ? (std::fma(x, total, -a) + x * totalError) / total
                          : -(std::fma(y, total, -b) + y * totalError) / total;
  // s u(e) for e = (v - v0)/v0: by LogOnePlusMinus near the centre; farther out ln(1 + e) as
  // ln v - ln v0, since e itself rounds to -1 for a v far below v0.
  auto deviance = [](double s, double e, double v0, double logV) {
    if (std::fabs(e) <= 0.5) return s * LogOnePlusMinus(e);
    return s * (e - (logV - std::log(v0)));
  };
  const double exponent = deviance(a, d / x0, x0, point.logX) +
                          deviance(b, -d / y0, y0, point.logY) + StirlingCorrection(a) +
                          StirlingCorrection(b) - StirlingCorrection(total);
  return 0.5 * std::log(a / kTwoPi * (b / total)) - exponent;
}

bool BetaLogTail(const BetaPoint& point, double a, double b, bool lowerTail, double* logTail) {
  if (BothTooLarge(a, b)) return false;
  const bool lowerDirect = point.x < a / (a + b);
  if (lowerDirect == lowerTail) {
    *logTail = lowerTail ? DirectLogTail(point, a, b) : DirectLogTail(Mirrored(point), b, a);
    return *logTail == *logTail;
  }
  double lower;
  double upper;
  if (!BetaTails(point, a, b, &lower, &upper)) return false;
  *logTail = std::log(lowerTail ? lower : upper);
  return true;
}

// Both tails of the regularised incomplete beta function.
// Source: the continued fraction of Abramowitz and Stegun 26.5.8 by the modified Lentz method as
// in Numerical Recipes' betacf, on the side x < (a + 1)/(a + b + 2) where it converges, and the
// symmetry I_x(a, b) = 1 - I_(1-x)(b, a) for the other; for a large first parameter beside a
// small second one the leading terms of DiDonato and Morris's BGRAT.
// Changes: the power term x^a y^b / B(a, b) by BetaPowerTerm, with y = 1 - x given by the caller
// so that its digits are not lost to 1 - x; the tail computed is always the smaller one's side,
// the other is 1 minus it.
// Accuracy: relative 3e-9 in either tail, as the accuracy test measures it through FUpperTail,
// FCdf and the noncentral series (reference rows with parameters from 0.05 to 1e10).
// Domain: 0 <= x <= 1, y = 1 - x, a, b > 0 finite, not both above 1e14 (kBothLargest); false
// there and where the fraction does not converge.
bool BetaTails(const BetaPoint& point, double a, double b, double* lower, double* upper) {
  if (BothTooLarge(a, b)) return false;
  if (point.x <= 0.0 && point.logX == -HUGE_VAL) {
    *lower = 0.0;
    *upper = 1.0;
    return true;
  }
  if (point.y <= 0.0 && point.logY == -HUGE_VAL) {
    *lower = 1.0;
    *upper = 0.0;
    return true;
  }
  // The fraction converges fast below (a + 1)/(a + b + 2), near the mean, where both tails are
  // large for shapes of 1/2 and more. With a smaller shape the mass crowds into an end, and
  // between that point and the mean one tail is small: there the side is the mean's, where the
  // fraction converges too, if more slowly.
  const double split =
      a >= kBalancedShape && b >= kBalancedShape ? (a + 1.0) / (a + b + 2.0) : a / (a + b);
  if (point.x < split) {
    const double tail = DirectTail(point, a, b);
    if (!(tail >= 0.0)) return false;  // also a NaN
    *lower = tail > 1.0 ? 1.0 : tail;
    *upper = 1.0 - *lower;
    return true;
  }
  const double tail = DirectTail(Mirrored(point), b, a);
  if (!(tail >= 0.0)) return false;
  *upper = tail > 1.0 ? 1.0 : tail;
  *lower = 1.0 - *upper;
  return true;
}

BetaPoint BetaPointOf(double x) {
  if (!(x > 0.0)) return {0.0, 1.0, -HUGE_VAL, 0.0};
  if (!(x < 1.0)) return {1.0, 0.0, 0.0, -HUGE_VAL};
  const double y = 1.0 - x;
  return {x, y, x <= 0.5 ? std::log(x) : std::log1p(-y), std::log1p(-x)};
}

BetaPoint BetaPointOfRatio(double logRatio) {
  if (logRatio == -HUGE_VAL) return {1.0, 0.0, 0.0, -HUGE_VAL};
  if (logRatio == HUGE_VAL) return {0.0, 1.0, -HUGE_VAL, 0.0};
  const double logX = -LogOnePlusExp(logRatio);
  const double logY = logRatio + logX;
  // x = 1/(1 + r) and y = r/(1 + r) as quotients where r is an ordinary double, else from the
  // logarithms.
  const double r = std::exp(logRatio);
  if (logRatio > -700.0 && logRatio < 700.0) return {1.0 / (1.0 + r), r / (1.0 + r), logX, logY};
  return {std::exp(logX), std::exp(logY), logX, logY};
}
