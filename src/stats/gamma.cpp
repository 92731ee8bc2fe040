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

// Stirling's series for ln Gamma(y + 1) at y = x - 1, cut after the term in y^-7, the powers
// taken with SafePow.
double StirlingLogGamma(double x) {
  const double y = x - 1.0;
  return (y + 0.5) * SafeLog(y) - y + kHalfLog2Pi + kStirlingS1 * SafePow(y, -1.0) +
         kStirlingS3 * SafePow(y, -3.0) + kStirlingS5 * SafePow(y, -5.0) +
         kStirlingS7 * SafePow(y, -7.0);
}

// The chi-square and gamma sums ask for the series at the same half-integers again and again;
// from 2.5 to 25 its values are worked out once, the very same doubles.
constexpr int kTabledHalves = 50;

const double* HalfIntegerLogGammas() {
  static const std::array<double, kTabledHalves + 1> table = [] {
    std::array<double, kTabledHalves + 1> values{};
    for (int k = 5; k <= kTabledHalves; ++k) values[k] = StirlingLogGamma(0.5 * k);
    return values;
  }();
  return table.data();
}

}  // namespace

// Gamma function.
// Source: Abramowitz and Stegun (1964) 6.1.36, the eight-coefficient polynomial for Gamma(1 + t)
// on [0, 1], used on [1, 2]; below 1 by Gamma(x) = Gamma(x + n) / (x (x + 1) ... (x + n - 1));
// above 2 as exp(LogGamma(x)).
// Changes: the negative integers, where the recurrence would reach Gamma(0), return
// kUndefinedResult like 0 itself; the recurrence stops once the quotient has underflowed to 0.
// Accuracy claimed: absolute error 3e-7 on [1, 2] (measured worst 2.2e-7); above 2 that of
// LogGamma; the recurrence carries the polynomial's error divided by the product.
// Domain: every x but the poles; above 171.6 the result overflows and SafeExp reports a domain
// error and gives 0.0; a NaN is refused.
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
    return g;
  }
  if (x < 1.0) return Gamma(x + 1.0) / x;
  if (x <= 2.0) {
    const double t = x - 1.0;
    return 1.0 +
           t * (kGammaB1 +
                t * (kGammaB2 +
                     t * (kGammaB3 +
                          t * (kGammaB4 +
                               t * (kGammaB5 + t * (kGammaB6 + t * (kGammaB7 + t * kGammaB8)))))));
  }
  return SafeExp(LogGamma(x));
}

// Logarithm of the gamma function.
// Source: up to 2 the logarithm of Gamma above; beyond 2 Stirling's asymptotic series for
// ln Gamma(y + 1) with y = x - 1, cut after the term in y^-7, the powers taken by SafePow.
// Changes: +infinity returns +infinity (the series would form infinity - infinity).
// Accuracy claimed: the series alternates, so its error is below the first omitted term
// 1/(1188 y^9): about 8e-4 just above x = 2, where the switch from the polynomial is not
// smoothed, 1.6e-6 at x = 3, 3e-9 at x = 5, below 1e-13 from x = 11 on.
// Domain: x > 0; where Gamma is negative the logarithm is a domain error (SafeLog, 0.0);
// a NaN is refused.
double LogGamma(double x) {
  if (x <= 2.0) return SafeLog(Gamma(x));
  if (IsNan(x)) return RejectArguments("LogGamma");  // ours
  if (x == HUGE_VAL) return x;                       // ours
  const double twice = 2.0 * x;
  if (twice <= kTabledHalves && twice == std::floor(twice)) {
    return HalfIntegerLogGammas()[static_cast<int>(twice)];
  }
  return StirlingLogGamma(x);
}
