#include "stats/gamma_tails.h"

#include <cmath>

#include "stats/normal.h"
#include "stats/safe_math.h"
#include "stats/stirling.h"

namespace {

constexpr double kEulerGamma = 0.5772156649015328606065;
constexpr double kTwoPi = 6.283185307179586476925286766559;
// zeta(k) - 1 for k = 2 .. 15 (Abramowitz and Stegun 23.2), the coefficients of
// ln Gamma(1 + s) = -ln(1 + s) + s (1 - gamma) + sum_k (-1)^k (zeta(k) - 1) s^k / k (6.1.33).
constexpr double kZetaMinusOne[14] = {
    0.644934066848226436472,     0.2020569031595942854,      0.082323233711138191516,
    0.0369277551433699263314,    0.0173430619844491397145,   0.0083492773819228268398,
    0.00407735619794433937869,   0.00200839282608221441785,  0.000994575127818085337146,
    0.000494188604119464558702,  0.000246086553308048298638, 0.000122713347578489146752,
    0.0000612481350587048292585, 0.0000305882363070204935517};
// Below this |s| the series above is summed; its 14 terms leave less than 1e-19 there.
constexpr double kLogGammaSeriesBelow = 0.1;

// Temme's coefficients: C0(eta) = 1/(lambda - 1) - 1/eta and C1(eta) = 1/eta^3 -
// 1/(lambda - 1)^3 - 1/(lambda - 1)^2 - 1/(12 (lambda - 1)) as power series in eta (Temme 1979;
// DiDonato and Morris 1986, the d(0, n) and d(1, n)), used where |eta| < kTemmeSeriesBelow and
// the closed forms would cancel.
constexpr double kTemmeD0[10] = {-1.0 / 3.0,           1.0 / 12.0,
                                 -2.0 / 135.0,         1.0 / 864.0,
                                 1.0 / 2835.0,         -139.0 / 777600.0,
                                 1.0 / 25515.0,        -571.0 / 261273600.0,
                                 -281.0 / 151559100.0, 163879.0 / 197522841600.0};
constexpr double kTemmeD1[8] = {-1.0 / 540.0,          -1.0 / 288.0,          1.0 / 378.0,
                                -77.0 / 77760.0,       1.0 / 4860.0,          -1.0 / 2488320.0,
                                -2743.0 / 151559100.0, 41969.0 / 5486745600.0};
constexpr double kTemmeSeriesBelow = 0.1;
// A continued fraction has converged once its step is within an ulp of 1 (a tighter test can
// stay unmet for ever, the step rounding to 1 plus or minus an ulp).
constexpr double kFractionStop = 2.3e-16;

double Polynomial(const double* coefficients, int count, double x) {
  double sum = 0.0;
  for (int i = count - 1; i >= 0; --i) sum = sum * x + coefficients[i];
  return sum;
}

// s times (x/s - 1 - ln(x/s)), the exponent of the power term, without cancellation near x = s.
double ScaledDeviance(double s, double x) {
  const double e = (x - s) / s;
  if (std::fabs(e) <= 0.5) return s * LogOnePlusMinus(e);
  return (x - s) - s * (std::log(x) - std::log(s));
}

// Q(s, x) by Temme's uniform asymptotic expansion for s >= kTemmeFrom:
// Q = erfc(eta sqrt(s/2))/2 + e^(-s eta^2/2)/sqrt(2 pi s) (C0(eta) + C1(eta)/s + ...), with
// lambda = x/s and eta = sign(lambda - 1) sqrt(2 (lambda - 1 - ln lambda)). The next term,
// C2/s^2, is below 1e-13 of the result there. The lower tail is its mirror,
// erfc(-eta sqrt(s/2))/2 - the same correction.
void TemmeTails(double s, double x, double* lower, double* upper) {
  const double deviance = ScaledDeviance(s, x);  // s eta^2 / 2
  const double eta = (x >= s ? 1.0 : -1.0) * std::sqrt(2.0 * deviance / s);
  const double z = eta * std::sqrt(s);
  double c0;
  double c1;
  if (std::fabs(eta) < kTemmeSeriesBelow) {
    c0 = Polynomial(kTemmeD0, 10, eta);
    c1 = Polynomial(kTemmeD1, 8, eta);
  } else {
    const double mu = (x - s) / s;  // lambda - 1
    c0 = 1.0 / mu - 1.0 / eta;
    c1 = 1.0 / (eta * eta * eta) - 1.0 / (mu * mu * mu) - 1.0 / (mu * mu) - 1.0 / (12.0 * mu);
  }
  const double correction = std::exp(-deviance) / std::sqrt(kTwoPi * s) * (c0 + c1 / s);
  if (eta > 0.0) {
    *upper = NormalUpperTail(z) + correction;
    *lower = 1.0 - *upper;
  } else {
    *lower = NormalUpperTail(-z) - correction;
    *upper = 1.0 - *lower;
  }
}

// P(s, x) = T sum_n x^n / ((s + 1) ... (s + n)) with T = GammaPowerTerm(s, x) (Abramowitz and
// Stegun 6.5.29); negative when it does not converge.
double LowerSeries(double s, double x) {
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n <= kGammaTailMostTerms; ++n) {
    term *= x / (s + n);
    sum += term;
    if (term <= 1e-17 * sum) return GammaPowerTerm(s, x) * sum;
  }
  return -1.0;
}

// Q(s, x) = s T / (x + 1 - s - 1 (1 - s)/(x + 3 - s - 2 (2 - s)/(x + 5 - s - ...))) (Legendre's
// continued fraction, Abramowitz and Stegun 6.5.31), evaluated by the modified Lentz method
// (Press, Teukolsky, Vetterling and Flannery, Numerical Recipes, 3rd ed., section 6.2, gcf); for
// x > s + 1. Negative when it does not converge.
double UpperFraction(double s, double x) {
  constexpr double kTiny = 1.0e-300;
  double b = x + 1.0 - s;
  double c = 1.0 / kTiny;
  double d = 1.0 / b;
  double h = d;
  for (int n = 1; n <= kGammaTailMostTerms; ++n) {
    const double an = -n * (n - s);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) <= kFractionStop) return s * GammaPowerTerm(s, x) * h;
  }
  return -1.0;
}

// Q(s, x) for s < 1 and x < 2 directly: with A = s ln x - ln Gamma(1 + s),
// Q = -expm1(A) - e^A s sum_{n>=1} (-x)^n / (n! (s + n)), from
// gamma(s, x) = sum_n (-1)^n x^(s+n) / (n! (s + n)) (DiDonato and Morris 1986, their form for a
// small shape). Q is about s E1(x) here, and 1 - P would leave its digits to rounding.
double SmallShapeUpper(double s, double x) {
  const double a = s * std::log(x) - LogGammaOnePlus(s);
  double sum = 0.0;
  double power = 1.0;
  for (int n = 1; n < 60; ++n) {
    power *= -x / n;
    const double term = power / (s + n);
    sum += term;
    if (std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
  }
  return -std::expm1(a) - std::exp(a) * s * sum;
}

}  // namespace

double LogGammaOnePlus(double s) {
  if (!(std::fabs(s) < kLogGammaSeriesBelow)) return ReentrantLogGamma(1.0 + s);
  double sum = 0.0;
  double power = -s;  // (-s)^k
  for (int k = 2; k < 16; ++k) {
    power *= -s;
    sum += kZetaMinusOne[k - 2] * power / k;
  }
  return -std::log1p(s) + s * (1.0 - kEulerGamma) + sum;
}

double GammaPowerTerm(double s, double x) {
  if (x <= 0.0) return 0.0;
  if (x == HUGE_VAL) return 0.0;
  if (s < kStirlingCorrectionFrom) {
    const double logGamma = s < 0.5 ? LogGammaOnePlus(s) : ReentrantLogGamma(s + 1.0);
    return std::exp(s * std::log(x) - x - logGamma);
  }
  // Gamma(s + 1) = sqrt(2 pi s) s^s e^-s e^StirlingCorrection(s), so that the term is
  // e^-(s (x/s - 1 - ln(x/s)) + StirlingCorrection(s)) / sqrt(2 pi s).
  return std::exp(-ScaledDeviance(s, x) - StirlingCorrection(s)) / std::sqrt(kTwoPi * s);
}

// Both tails of the regularised incomplete gamma function.
// Source: the lower series (Abramowitz and Stegun 6.5.29) where x < s + 1 and Legendre's
// continued fraction of the upper tail (6.5.31) beyond, as in Numerical Recipes (gser, gcf); for
// a shape below 1 and x below 2 the upper tail from the series of gamma(s, x) and
// expm1 (DiDonato and Morris, ACM TOMS 12 (1986) 377-393); from kTemmeFrom on Temme's uniform
// asymptotic expansion (Temme, SIAM J. Math. Anal. 10 (1979) 757-766) with its first two
// coefficient functions.
// Changes: the power term x^s e^-x / Gamma(s + 1) is formed through Stirling's series as
// e^-(s (x/s - 1 - ln(x/s)))/sqrt(2 pi s) for s >= 10 (GammaPowerTerm), with the deviance summed
// without cancellation, so that shapes in the millions keep their digits.
// Accuracy: measured within a relative 1.2e-13 of mpmath in either tail (s from 1e-3 to 1e6, x
// from 1e-300 to 30 s); the accuracy test holds it through the routines built on it (the
// chi-square tails, the noncentral t, the studentized range).
// Domain: s > 0 finite, x >= 0; false where a sum does not converge.
bool GammaTails(double s, double x, double* lower, double* upper) {
  if (x <= 0.0) {
    *lower = 0.0;
    *upper = 1.0;
    return true;
  }
  if (x == HUGE_VAL) {
    *lower = 1.0;
    *upper = 0.0;
    return true;
  }
  if (s >= kTemmeFrom) {
    TemmeTails(s, x, lower, upper);
    return true;
  }
  if (x < s + 1.0) {
    const double p = LowerSeries(s, x);
    if (p < 0.0) return false;
    double q = s < 1.0 && x < 2.0 ? SmallShapeUpper(s, x) : 1.0 - p;
    *lower = p > 1.0 ? 1.0 : p;
    *upper = q < 0.0 ? 0.0 : q;
    return true;
  }
  const double q = UpperFraction(s, x);
  if (q < 0.0) return false;
  *upper = q > 1.0 ? 1.0 : q;
  *lower = 1.0 - *upper;
  return true;
}
