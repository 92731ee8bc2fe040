#include "stats/gamma.h"

#include <array>
#include <cmath>

#include "stats/argument_checks.h"
#include "stats/safe_math.h"

namespace {

// Abramowitz and Stegun 6.1.36: Gamma(1 + t) = 1 + b1 t + ... + b8 t^8 on 0 <= t <= 1.
constexpr double kGammaB1 = -0.577191652;
constexpr double kGammaB2 = 0.988205891;
constexpr double kGammaB3 = -0.897056937;
constexpr double kGammaB4 = 0.918206857;
constexpr double kGammaB5 = -0.756704078;
constexpr double kGammaB6 = 0.482199394;
constexpr double kGammaB7 = -0.193527818;
constexpr double kGammaB8 = 0.035868343;

// Stirling's series for ln Gamma(y + 1): the constant 1/2 ln(2 pi) and the coefficients
// B(2k)/(2k (2k - 1)) of y^-1, y^-3, y^-5 and y^-7.
constexpr double kHalfLog2Pi = 0.918938533204672741780329736406;
constexpr double kStirlingS1 = 1.0 / 12.0;
constexpr double kStirlingS3 = -1.0 / 360.0;
constexpr double kStirlingS5 = 1.0 / 1260.0;
constexpr double kStirlingS7 = -1.0 / 1680.0;

// ln of the largest double: Gamma beyond it is not a double.
constexpr double kLogLargestDouble = 709.78271289338397;

// From this argument on the series converges to rounding: its first omitted term,
// 1/(1188 (x - 1)^9), is below 2.7e-15 there, under an ulp of ln Gamma(20) = 39.3.
constexpr double kStirlingFrom = 20.0;

// Stirling's series for ln Gamma(y + 1) at y = x - 1, cut after the term in y^-7, the powers
// taken with SafePow.
double StirlingLogGamma(double x) {
  const double y = x - 1.0;
  return (y + 0.5) * SafeLog(y) - y + kHalfLog2Pi + kStirlingS1 * SafePow(y, -1.0) +
         kStirlingS3 * SafePow(y, -3.0) + kStirlingS5 * SafePow(y, -5.0) +
         kStirlingS7 * SafePow(y, -7.0);
}

// ln Gamma(x) for 2 < x < infinity: the series at x itself from kStirlingFrom on; below, at
// x + k >= kStirlingFrom, brought back by ln Gamma(x) = ln Gamma(x + k) - ln(x (x + 1) ... (x + k -
// 1)) (ours: at the small arguments the series has not converged, 3.1e-4 off at 2, 1.2e-5 at 2.5).
// The product of at most 18 factors below 20 stays far inside the range of doubles.
double ShiftedStirlingLogGamma(double x) {
  if (x >= kStirlingFrom) return StirlingLogGamma(x);
  double product = 1.0;
  double shifted = x;
  for (; shifted < kStirlingFrom; shifted += 1.0) product *= shifted;
  return StirlingLogGamma(shifted) - SafeLog(product);
}

// The chi-square and gamma sums ask for ln Gamma at the same half-integers again and again;
// from 2.5 to 25 its values are worked out once, the very same doubles.
constexpr int kTabledHalves = 50;

const double* HalfIntegerLogGammas() {
  static const std::array<double, kTabledHalves + 1> table = [] {
    std::array<double, kTabledHalves + 1> values{};
    for (int k = 5; k <= kTabledHalves; ++k) values[k] = ShiftedStirlingLogGamma(0.5 * k);
    return values;
  }();
  return table.data();
}

// The polynomial of A&S 6.1.36 for Gamma(x), 1 <= x <= 2.
double GammaPolynomial(double x) {
  const double t = x - 1.0;
  return 1.0 +
         t * (kGammaB1 +
              t * (kGammaB2 +
                   t * (kGammaB3 +
                        t * (kGammaB4 +
                             t * (kGammaB5 + t * (kGammaB6 + t * (kGammaB7 + t * kGammaB8)))))));
}

// Reports a Gamma value beyond the range of doubles and gives the marker for it.
double GammaOverflow() {
  MathDomainError("Gamma");
  return kUndefinedResult;
}

}  // namespace

// Gamma function.
// Source: Abramowitz and Stegun (1964) 6.1.36, the eight-coefficient polynomial for Gamma(1 + t)
// on [0, 1], used on [1, 2]; below 1 by Gamma(x) = Gamma(x + n) / (x (x + 1) ... (x + n - 1));
// above 2 as exp(LogGamma(x)).
// Changes: the negative integers, where the recurrence would reach Gamma(0), return
// kUndefinedResult like 0 itself; the recurrence stops once the quotient has underflowed to 0;
// where ln Gamma is above SafeExp's range but Gamma still a double (up to 171.62) the value is
// (x - 1) Gamma(x - 1); a value beyond the range of doubles (above 171.62, or next to a pole,
// such as 1e-310) is reported and gives kUndefinedResult; +infinity gives +infinity.
// Accuracy claimed: absolute error 3e-7 on [1, 2] (measured worst 2.2e-7); above 2 a relative
// error of that of LogGamma (measured 1.4e-13 up to 171); the recurrence carries the
// polynomial's error divided by the product.
// Domain: every x but the poles; a NaN is refused.
double Gamma(double x) {
  if (x == 0.0) return kUndefinedResult;
  if (IsNan(x)) return RejectArguments("Gamma");  // ours
  if (x < 0.0) {
    const double whole = std::floor(x);
    if (whole == x) return kUndefinedResult;  // ours: the poles -1, -2, ... (and -infinity)
    const double n = -whole;
    double g = Gamma(x + n);
    // ours: a double counter, and an end once g is 0, so that x = -1e300 costs two rounds
    for (double i = 0.0; i < n && g != 0.0; i += 1.0) g /= x + i;
    if (std::fabs(g) == HUGE_VAL) return GammaOverflow();  // ours: next to a pole
    return g;
  }
  if (x < 1.0) {
    const double g = Gamma(x + 1.0) / x;
    if (g == HUGE_VAL) return GammaOverflow();  // ours: x below 1/DBL_MAX
    return g;
  }
  if (x <= 2.0) return GammaPolynomial(x);
  if (x == HUGE_VAL) return x;  // ours
  const double logGamma = LogGamma(x);
  if (logGamma <= kExpUpperBound) return SafeExp(logGamma);
  // ours: the last doubles below the overflow, and the overflow itself
  const double g = (x - 1.0) * SafeExp(LogGamma(x - 1.0));
  if (logGamma > kLogLargestDouble || g == HUGE_VAL) return GammaOverflow();
  return g;
}

// Logarithm of the gamma function.
// Source: on [1, 2] the logarithm of the polynomial of A&S 6.1.36 (Gamma above); beyond 2
// Stirling's asymptotic series for ln Gamma(y + 1) with y = x - 1, cut after the term in y^-7,
// the powers taken by SafePow.
// Changes: the series is evaluated at x + k >= 20, where it has converged, and brought back by
// the recurrence ln Gamma(x) = ln Gamma(x + k) - ln(x (x + 1) ... (x + k - 1)), one logarithm of
// the product; below 1 ln Gamma(x) = ln Gamma(x + 1) - ln x, so that a tiny x gives its large
// finite value instead of the logarithm of an overflow; +infinity returns +infinity.
// Accuracy: on (0, 2] that of the polynomial, a relative error of Gamma up to 3.4e-7 (absolute
// in ln Gamma); above 2 measured 1.3e-14 absolute up to 20, and 4e-16 relative beyond; the switch
// at 2 is continuous within the polynomial's error (Gamma(2) = 1 to rounding).
// Domain: x > 0 and the negative non-integers where Gamma is positive; where Gamma is negative the
// logarithm is a domain error (SafeLog, 0.0); a NaN is refused.
double LogGamma(double x) {
  if (x > 0.0 && x < 1.0) return SafeLog(Gamma(x + 1.0)) - SafeLog(x);  // ours
  if (x <= 2.0) return SafeLog(Gamma(x));
  if (IsNan(x)) return RejectArguments("LogGamma");  // ours
  if (x == HUGE_VAL) return x;                       // ours
  const double twice = 2.0 * x;
  if (twice <= kTabledHalves && twice == std::floor(twice)) {
    return HalfIntegerLogGammas()[static_cast<int>(twice)];
  }
  return ShiftedStirlingLogGamma(x);
}
