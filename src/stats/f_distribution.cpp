#include "stats/f_distribution.h"

#include <cmath>
#include <utility>

#include "stats/argument_checks.h"
#include "stats/beta_quantile.h"
#include "stats/chi_square.h"
#include "stats/gamma.h"
#include "stats/gauss_legendre.h"
#include "stats/normal.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"

namespace {

// ln of a^(a/2) b^(b/2) / B(a/2, b/2), with ln B through LogGamma.
double LogDensityConstant(double a, double b) {
  const double logBeta = LogGamma(a / 2.0) + LogGamma(b / 2.0) - LogGamma((a + b) / 2.0);
  return (a / 2.0) * SafeLog(a) + (b / 2.0) * SafeLog(b) - logBeta;
}

// The F density at x > 0 from its constant's logarithm, floored at kFDensityFloor.
double DensityWithConstant(double x, double a, double b, double constant) {
  if (x == HUGE_VAL) return kFDensityFloor;  // ours: the logarithms would form inf - inf
  const double logF =
      constant + (a / 2.0 - 1.0) * SafeLog(x) - ((a + b) / 2.0) * SafeLog(a * x + b);
  if (logF < SafeLog(kFDensityFloor)) return kFDensityFloor;
  return SafeExp(logF);
}

}  // namespace

// F density.
// Source: f(x) = a^(a/2) b^(b/2) x^(a/2 - 1) / (B(a/2, b/2) (a x + b)^((a + b)/2)), formed in
// logarithms with ln B through LogGamma.
// Changes: the result is floored at kFDensityFloor (so that the quadrature of FCdf and the
// charts never meet a 0 inside the support); at x = 0 the density's limit (ours: +infinity for
// a < 2, 1 for a = 2, 0 above), where the formula had given 0 for every a; the logarithms take x
// itself (a floor of 1e-14 under x had made the density near 0 wrong for a != 2).
// Accuracy: that of LogGamma at a/2, b/2 and (a + b)/2.
// Domain: 0.0 for x < 0; a, b > 0 finite; NaNs are refused.
double FDensity(double x, double a, double b) {
  if (IsNan(x) || !IsPositiveFinite(a) || !IsPositiveFinite(b)) {
    return RejectArguments("FDensity");  // ours
  }
  if (x < 0.0) return 0.0;
  if (x == 0.0) return a < 2.0 ? HUGE_VAL : (a == 2.0 ? 1.0 : 0.0);  // ours
  return DensityWithConstant(x, a, b, LogDensityConstant(a, b));
}

// F distribution function.
// Source: for a = 1 the t distribution, Pr(F <= x) = 2 Pr(T_b <= sqrt(x)) - 1; otherwise the
// 32-point Gauss-Legendre rule over [0, x] of FDensity, after the reflection
// Pr(F(a, b) <= x) = 1 - Pr(F(b, a) <= 1/x) for x > 1 so that the interval is at most [0, 1].
// Changes: after the reflection, b = 1 also takes the t form (its density's x^(-1/2) at 0 is
// what the rule cannot integrate); the result is clamped to [0, 1].
// Accuracy: that of the quadrature: good where the density is smooth on [0, min(x, 1/x)],
// poorer for 1 < a < 2 (a singular density at 0) and for large a and b (a narrow peak). Measured
// step at the reflection x = 1: below 6.3e-8 for degrees of freedom up to 1000, 2.8e-5 at 1e4,
// 3.4e-3 at 1e5, and 0.2 near 1e6, where the rule no longer resolves the peak.
// Domain: 0.0 for a < 1 or b < 1 and for x <= 0; 1.0 at x = +infinity; NaNs are refused.
double FCdf(double x, double a, double b) {
  if (IsNan(x) || IsNan(a) || IsNan(b)) return RejectArguments("FCdf");  // ours
  if (a < 1.0 || b < 1.0) return 0.0;
  if (x <= 0.0) return 0.0;
  if (a == HUGE_VAL || b == HUGE_VAL) return RejectArguments("FCdf");  // ours
  if (a == 1.0) return 2.0 * (StudentTCdf(SafeSqrt(x), b) - 0.5);
  bool reflected = false;
  if (x > 1.0) {
    x = 1.0 / x;
    std::swap(a, b);
    reflected = true;
    if (a == 1.0) return 1.0 - 2.0 * (StudentTCdf(SafeSqrt(x), b) - 0.5);
  }
  // FDensity at the nodes (all inside (0, x]), with its constant formed once.
  const double constant = LogDensityConstant(a, b);
  const double p = GaussLegendreFromZero(
      x, [a, b, constant](double t) { return DensityWithConstant(t, a, b, constant); });
  double result = reflected ? 1.0 - p : p;
  if (result < 0.0) result = 0.0;
  if (result > 1.0) result = 1.0;
  return result;
}

// F quantile.
// Source: for a = 1 or b = 1 the t quantile; for large degrees of freedom the limit forms: the
// normal approximation with the mean b/(b - 2) and standard deviation
// sqrt(2 (a + b - 2)/(a (b - 4))) b/(b - 2) when both exceed kAsymptoticLimit, b/chi2(1 - p, b)
// when only a does, chi2(p, a)/a when only b does; otherwise through the inverse beta,
// x = b l/(a (1 - l)) with l the p quantile of Beta(a/2, b/2).
// Changes: the t quantile serves a = 1 only for p >= 1/2 and b = 1 only for p <= 1/2, where the
// two-sided tail it is given (1 - p, p) carries p's digits, and only for the other df at least 1
// (Hill's algorithm needs it); the other cases take the inverse beta, which holds for every a and
// b (the t quantile's refusal for df below 1 had been squared into infinity or 0). The inverse
// beta is taken for p itself, l and 1 - l both as its search found them (instead of the 1 - p
// quantile of Beta(b/2, a/2) below 1/2, which lost p's digits); b/chi2 takes the chi-square
// quantile of the upper tail p directly (1 - p rounds to 1 below 1.1e-16). A refusal inside gives
// the marker, and a quantile beyond the range of doubles is refused (ours).
// Accuracy: that of BetaQuantile, StudentTQuantile or ChiSquareQuantile; the limit forms err
// by the order of 1/a and 1/b.
// Domain: 0.0 for p <= 0; p < 1, a, b > 0 finite; other arguments and NaNs are refused.
double FQuantile(double p, double a, double b) {
  if (IsNan(p)) return RejectArguments("FQuantile");  // ours
  if (p <= 0.0) return 0.0;
  if (p >= 1.0 || !IsPositiveFinite(a) || !IsPositiveFinite(b)) {
    return RejectArguments("FQuantile");  // ours
  }
  double x;
  if (a == 1.0 && b >= 1.0 && p >= 0.5) {
    const double t = StudentTQuantile((1.0 - p) / 2.0, b);
    x = t * t;
  } else if (b == 1.0 && a >= 1.0 && p <= 0.5) {
    const double t = StudentTQuantile(p / 2.0, a);
    x = 1.0 / (t * t);
  } else if (a > kAsymptoticLimit && b > kAsymptoticLimit) {
    const double s = SafeSqrt(2.0 * (a + b - 2.0) / (a * (b - 4.0)));
    return (NormalQuantile(p) * s + 1.0) * b / (b - 2.0);
  } else if (a > kAsymptoticLimit) {
    const double chi = ChiSquareUpperQuantile(p, b);
    if (chi == kUndefinedResult) return chi;
    x = b / chi;
  } else if (b > kAsymptoticLimit) {
    const double chi = ChiSquareQuantile(p, a);
    if (chi == kUndefinedResult) return chi;
    x = chi / a;
  } else {
    double complement;
    const double l = BetaQuantileAndComplement(p, a / 2.0, b / 2.0, &complement);
    if (l == kUndefinedResult) return l;
    x = (b / a) * (l / complement);
  }
  if (!(x <= 1.7976931348623157e308)) return RejectArguments("FQuantile");  // ours: overflow
  return x;
}
