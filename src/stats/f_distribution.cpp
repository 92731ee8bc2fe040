#include "stats/f_distribution.h"

#include <cmath>
#include <utility>

#include "stats/argument_checks.h"
#include "stats/beta_quantile.h"
#include "stats/chi_square.h"
#include "stats/f_upper_tail.h"
#include "stats/gamma.h"
#include "stats/gauss_legendre.h"
#include "stats/normal.h"
#include "stats/root_search.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"

namespace {

// Most points of the search beyond kAsymptoticLimit.
constexpr int kFQuantilePoints = 100;
// The t quantile serves a = 1 or b = 1 from this many degrees of freedom on the other side, where
// Hill's approximation errs by at most 3e-7 relative (1.5e-5 at 3, 1.2e-6 at 10).
constexpr double kHillAccurateFrom = 20.0;
// The degrees of freedom where FCdf keeps its quadrature (see FCdf).
constexpr double kQuadratureLeastDf = 4.0;
constexpr double kQuadratureMostA = 7.0;
constexpr double kQuadratureMostB = 1.0e6;
// Below this the density's power term, or x, is taken in logarithms.
constexpr double kLeastOrdinaryTerm = 1.0e-280;
// A lower tail below this is not the quadrature's (see FCdf).
constexpr double kQuadratureLeast = 1.0e-5;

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
// Changes: the density is w^(b/2) (1 - w)^(a/2) / (B(b/2, a/2) x) with w = b/(b + a x), the
// power term of the incomplete beta function as BetaPowerTerm forms it (ours): a sum of two
// non-negative deviances and Stirling corrections in place of the difference of logarithms the
// size of a + b (which had lost a relative 2e-5 at b = 1e10) and of LogGamma's 3.4e-7 below 2;
// in logarithms where the term or x lies below the doubles. The published floor at 1e-14
// (1e-14 had been returned for 1.7e-244 at a = 1e10, b = 1000) is kept only inside FCdf's
// quadrature. At x = 0 the density's limit (+infinity for a < 2, 1 for a = 2, 0 above), 0 at
// x = +infinity.
// Accuracy: relative 1e-12 (the bound the accuracy test holds it to over
// the reference rows; statmod eval --list gives the worst errors measured).
// Domain: 0.0 for x < 0; a, b > 0 finite; NaNs are refused.
double FDensity(double x, double a, double b) {
  if (IsNan(x) || !IsPositiveFinite(a) || !IsPositiveFinite(b)) {
    return RejectArguments("FDensity");  // ours
  }
  if (x < 0.0 || x == HUGE_VAL) return 0.0;
  if (x == 0.0) return a < 2.0 ? HUGE_VAL : (a == 2.0 ? 1.0 : 0.0);  // ours
  const BetaPoint point = FPoint(x, a, b);
  const double term = BetaPowerTerm(point, b / 2.0, a / 2.0);
  if (term >= kLeastOrdinaryTerm && x >= kLeastOrdinaryTerm) return term / x;
  return std::exp(BetaLogPowerTerm(point, b / 2.0, a / 2.0) - std::log(x));
}

// F distribution function.
// Source: the 32-point Gauss-Legendre rule over [0, x] of FDensity, after the reflection
// Pr(F(a, b) <= x) = 1 - Pr(F(b, a) <= 1/x) for x > 1 so that the interval is at most [0, 1];
// for a = 1 the t distribution, Pr(F <= x) = 2 Pr(T_b <= sqrt(x)) - 1.
// Changes: the rule is kept where it meets this routine's bound, a relative error of 1e-6 of the
// value: for kQuadratureLeastDf <= a <= kQuadratureMostA and kQuadratureLeastDf <= b <=
// kQuadratureMostB and a lower tail of at least kQuadratureLeast (measured worst 5.5e-7
// there). Elsewhere
// the value is the incomplete beta of FTails (ours), with the smaller tail summed directly:
// outside that region the rule's relative error in the lower tail had been 1e-5 to 1e-3 (the
// density's x^(a/2 - 1) at 0 for a < 4, its narrowing peak beyond), 0.557 for 0.5 at a = b =
// 1e6 and 4.7e-10 for 0.5 at 1e8; the t form for a = 1 had lost the digits of a small
// probability to 2 (P - 1/2) (8.9e-5 relative); degrees of freedom below 1 have their value
// too (the published routine's 0.0 for them was no probability of theirs), and those not
// positive are refused. The result is clamped to [0, 1].
// Accuracy: relative 1e-6 with the quadrature, 3e-9 elsewhere (as FUpperTail), the bounds the
// accuracy test holds it to over the reference rows (statmod eval --list gives the worst errors
// measured).
// Domain: a, b > 0 finite; 0.0 for x <= 0, 1.0 at x = +infinity; NaNs and other degrees of
// freedom are refused, and so are those that FTails does not resolve (both beyond 2e14, where
// BetaTails refuses).
double FCdf(double x, double a, double b) {
  if (IsNan(x) || !IsPositiveFinite(a) || !IsPositiveFinite(b)) {
    return RejectArguments("FCdf");  // ours
  }
  if (x <= 0.0) return 0.0;
  if (!(a >= kQuadratureLeastDf && a <= kQuadratureMostA && b >= kQuadratureLeastDf &&
        b <= kQuadratureMostB) ||
      x == HUGE_VAL) {
    double lower;
    double upper;
    if (!FTails(x, a, b, &lower, &upper)) return RejectArguments("FCdf");
    return lower;
  }
  bool reflected = false;
  if (x > 1.0) {
    x = 1.0 / x;
    std::swap(a, b);
    reflected = true;
  }
  // FDensity at the nodes (all inside (0, x]), with its constant formed once.
  const double constant = LogDensityConstant(a, b);
  const double p = GaussLegendreFromZero(
      x, [a, b, constant](double t) { return DensityWithConstant(t, a, b, constant); });
  // ours: FDensity's floor of 1e-14 would carry a lower tail below kQuadratureLeast away from its
  // value (1e-26 for 1e-40 at x = 3e-12); such a tail comes from FTails
  if (!reflected && p < kQuadratureLeast) {
    double lower;
    double upper;
    if (!FTails(x, a, b, &lower, &upper)) return RejectArguments("FCdf");
    return lower;
  }
  double result = reflected ? 1.0 - p : p;
  if (result < 0.0) result = 0.0;
  if (result > 1.0) result = 1.0;
  return result;
}

namespace {

// The start of the search for a large a or b: the limit forms, the normal approximation with the
// mean b/(b - 2) and standard deviation sqrt(2 (a + b - 2)/(a (b - 4))) b/(b - 2) when both
// exceed kAsymptoticLimit, b/chi2(1 - p, b) when only a does, chi2(p, a)/a when only b does;
// written so that no sum or product of the degrees of freedom overflows (at a = b = 1e308 the
// normal form had been NaN), and 1 where a form gives no positive double.
double LimitForm(double p, double a, double b) {
  double x = 1.0;
  if (a > kAsymptoticLimit && b > kAsymptoticLimit) {
    // 2 (a + b - 2)/(a (b - 4)) = (2/a + 2/b - 4/(a b)) / (1 - 4/b)
    const double variance = (2.0 / a + 2.0 / b - 4.0 / a / b) / (1.0 - 4.0 / b);
    x = (NormalQuantile(p) * SafeSqrt(variance) + 1.0) / (1.0 - 2.0 / b);
  } else if (a > kAsymptoticLimit) {
    const double chi = ChiSquareUpperQuantile(p, b);
    x = b / chi;
  } else {
    const double chi = ChiSquareQuantile(p, a);
    x = chi / a;
  }
  return x > 0.0 && x < HUGE_VAL ? x : 1.0;
}

// The F quantile for a large a or b (ours): the root of the tail of FTails that p lies in, the
// residual relative to that tail, from the limit form. The limit forms alone err by the order of
// 1/a and 1/b (4e-4 in the probability at a = b = 1e6, up to 0.08 where the other df is just below
// the limit; 0.16 % in the quantile at p = 1 - 7.4e-6, a = 4, b = 9.4e5).
double SearchFromLimitForm(double p, double a, double b) {
  const double start = LimitForm(p, a, b);
  const bool upperTail = p > 0.5;
  const double tail = upperTail ? 1.0 - p : p;
  bool failed = false;
  const SearchResult found = BracketedSearch(
      [a, b, upperTail, tail, &failed](double x) {
        double lower;
        double upper;
        if (!FTails(x, a, b, &lower, &upper)) {
          failed = true;
          return 0.0;
        }
        return upperTail ? (tail - upper) / tail : (lower - tail) / tail;
      },
      start, start * 1.001, 0.0, HUGE_VAL, kFQuantilePoints, kSearchTolerance);
  if (!found.met || failed) return RejectArguments("FQuantile");
  return found.x;
}

}  // namespace

// F quantile.
// Source: for a = 1 or b = 1 the t quantile; for large degrees of freedom the limit forms: the
// normal approximation with the mean b/(b - 2) and standard deviation
// sqrt(2 (a + b - 2)/(a (b - 4))) b/(b - 2) when both exceed kAsymptoticLimit, b/chi2(1 - p, b)
// when only a does, chi2(p, a)/a when only b does; otherwise through the inverse beta,
// x = b l/(a (1 - l)) with l the p quantile of Beta(a/2, b/2).
// Changes: the t quantile serves a = 1 only for p >= 1/2 and b = 1 only for p <= 1/2, where the
// two-sided tail it is given (1 - p, p) carries p's digits, and only for the other df at least
// kHillAccurateFrom, where Hill's algorithm keeps 1e-6 of x = t^2 (ours: from 1 on it had erred by
// 2.4e-5 at 3); the other cases take the inverse beta, which holds for every a and b (the t
// quantile's refusal for df below 1 had been squared into infinity or 0). The inverse
// beta is taken for p itself, l and 1 - l both as its search found them (instead of the 1 - p
// quantile of Beta(b/2, a/2) below 1/2, which lost p's digits); b/chi2 takes the chi-square
// quantile of the upper tail p directly (1 - p rounds to 1 below 1.1e-16). A refusal inside gives
// the marker, and a quantile beyond the range of doubles is refused (ours).
// Ours: beyond kAsymptoticLimit the limit forms only start a search on the tails of FTails
// (SearchFromLimitForm), since they err by the order of 1/a and 1/b.
// Accuracy: relative 1e-7, and 1e-6 where the t quantile serves, the bounds the accuracy test
// holds it to over the reference table (roots of the 40-digit F tails); beyond kAsymptoticLimit
// the search's tolerance kSearchTolerance on the smaller tail, the point then as accurate as
// FTails allows.
// Domain: 0.0 for p <= 0; p < 1, a, b > 0 finite; other arguments and NaNs are refused.
double FQuantile(double p, double a, double b) {
  if (IsNan(p)) return RejectArguments("FQuantile");  // ours
  if (p <= 0.0) return 0.0;
  if (p >= 1.0 || !IsPositiveFinite(a) || !IsPositiveFinite(b)) {
    return RejectArguments("FQuantile");  // ours
  }
  double x;
  if (a == 1.0 && b >= kHillAccurateFrom && p >= 0.5) {
    const double t = StudentTQuantile((1.0 - p) / 2.0, b);
    x = t * t;
  } else if (b == 1.0 && a >= kHillAccurateFrom && p <= 0.5) {
    const double t = StudentTQuantile(p / 2.0, a);
    x = 1.0 / (t * t);
  } else if (a > kAsymptoticLimit || b > kAsymptoticLimit) {
    x = SearchFromLimitForm(p, a, b);
    if (x == kUndefinedResult) return x;
  } else {
    double complement;
    const double l = BetaQuantileAndComplement(p, a / 2.0, b / 2.0, &complement);
    if (l == kUndefinedResult) return l;
    x = (b / a) * (l / complement);
  }
  if (!(x <= 1.7976931348623157e308)) return RejectArguments("FQuantile");  // ours: overflow
  return x;
}
