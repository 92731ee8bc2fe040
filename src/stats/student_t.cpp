#include "stats/student_t.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/beta_tails.h"
#include "stats/incomplete_beta.h"
#include "stats/normal.h"
#include "stats/root_search.h"
#include "stats/safe_math.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this many degrees of freedom (but for the exact 1 and 2) Hill's value is only a start.
constexpr double kHillPolishBelow = 3.0;
// Most points of that polishing search.
constexpr int kPolishPoints = 100;
// Below this tail the tail's leading term starts the search below df = 3 instead of Hill's value.
constexpr double kLeadingTermBelow = 1.0e-10;
// ln of the largest double.
constexpr double kLogLargestDouble = 709.78271289338397;

// Up to this many degrees of freedom an integral df has its central mass from the finite sums.
constexpr double kFiniteSumMostDf = 200.0;
// Up to this central mass from the finite sums, the tail 1/2 - mass/2 keeps a relative 1e-11:
// the sums' few roundings per term over a tail of 5e-4 at least.
constexpr double kFiniteSumComplementMost = 0.999;

// Pr(|T| <= u) = I_(u^2/(df + u^2))(1/2, df/2) for u >= 0 and u^2 < df: for an integral
// df <= kFiniteSumMostDf the finite sums of Abramowitz and Stegun 26.7.3 (odd df,
// (2/pi)(theta + sin theta (cos theta + 2/3 cos^3 theta + ...))) and 26.7.4 (even df,
// sin theta (1 + 1/2 cos^2 theta + 1 3/(2 4) cos^4 theta + ...)) with theta = atan(u/sqrt(df)),
// every term positive and exact to rounding; otherwise IncompleteBeta, whose
// continued fraction the finite sums spare above the mean.
bool HasFiniteSums(double df) {
  return df <= kFiniteSumMostDf && df == std::floor(df);
}

double CentralMass(double u, double square, double df) {
  if (!HasFiniteSums(df)) {
    return IncompleteBeta(square / (df + square), 0.5, df / 2.0);
  }
  const double root = std::sqrt(df + square);
  const double sine = u / root;
  const double cosSquare = df / (df + square);
  const int n = static_cast<int>(df);
  if (n % 2 == 0) {
    double term = 1.0;
    double sum = 1.0;
    for (int k = 2; k < n; k += 2) {
      term *= cosSquare * (k - 1) / k;
      sum += term;
    }
    return sine * sum;
  }
  const double theta = std::atan(u / std::sqrt(df));
  if (n == 1) return theta / (0.5 * kPi);
  const double cosine = std::sqrt(df) / root;
  double term = cosine;
  double sum = cosine;
  for (int k = 3; k < n; k += 2) {
    term *= cosSquare * (k - 1) / k;
    sum += term;
  }
  return (theta + sine * sum) / (0.5 * kPi);
}

// Pr(T <= -u) for u >= 0, each side of t^2 = df from the part IncompleteBeta sums directly;
// for a u whose square leaves the doubles (possible below df = 1, where quantiles of 1e200 hold
// tails of 1e-20) from the incomplete beta's tails at x = df/(df + u^2) given by its logarithm
// (ours: the square had overflowed to a tail of 0).
double LowerTail(double u, double df) {
  const double square = u * u;
  if (square == HUGE_VAL && u < HUGE_VAL) {
    double lower;
    double upper;
    const BetaPoint point = BetaPointOfRatio(2.0 * std::log(u) - std::log(df));
    if (!BetaTails(point, df / 2.0, 0.5, &lower, &upper)) return kUndefinedResult;
    return 0.5 * lower;
  }
  if (square >= df) {
    const double tail = IncompleteBeta(df / (df + square), df / 2.0, 0.5);
    return tail == kUndefinedResult ? tail : 0.5 * tail;
  }
  const double part = CentralMass(u, square, df);
  if (part == kUndefinedResult) return part;
  if (part <= 0.5 || (part <= kFiniteSumComplementMost && HasFiniteSums(df))) {
    return 0.5 - 0.5 * part;
  }
  // ours: a part near 1 (large df, where t^2 < df still holds far in the tail) would leave the
  // tail 1/2 - part/2 to rounding (2 % at t = -8, df = 1e7); it is the incomplete beta's lower
  // tail at x = df/(df + t^2), with 1 - x = t^2/(df + t^2) kept apart
  const double ratio = square / df;
  const double logOnePlus = std::log1p(ratio);
  const BetaPoint point{1.0 / (1.0 + ratio), ratio / (1.0 + ratio), -logOnePlus,
                        std::log(ratio) - logOnePlus};
  double lower;
  double upper;
  if (!BetaTails(point, df / 2.0, 0.5, &lower, &upper)) return kUndefinedResult;
  return 0.5 * lower;
}

// Pr(0 < T <= u) for u >= 0, for u^2 < df the incomplete beta part itself (not 1/2 minus the
// tail), so that a u near 0 keeps its digits.
double CentralPart(double u, double df) {
  const double square = u * u;
  if (square < df) {
    const double part = CentralMass(u, square, df);
    return part == kUndefinedResult ? part : 0.5 * part;
  }
  const double tail = LowerTail(u, df);
  return tail == kUndefinedResult ? tail : 0.5 - tail;
}

// The root u >= 0 of the smaller tail Pr(T <= -u) = half from the start u0: on the tail relative
// to half, and where half is above 1/4 on the central part Pr(0 < T <= u) = 1/2 - half (exact)
// relative to itself (ours: the tail's relative tolerance had left a quantile of 1e-8 0.5 % off
// at df = 1.5).
SearchResult PolishedRoot(double half, double df, double u0) {
  if (half > 0.25) {
    const double central = 0.5 - half;
    if (central == 0.0) return {0.0, true};
    return BracketedSearch(
        [central, df](double u) { return (CentralPart(u, df) - central) / central; }, u0, u0 * 1.01,
        0.0, HUGE_VAL, kPolishPoints, kSearchTolerance);
  }
  return BracketedSearch([half, df](double u) { return (half - LowerTail(u, df)) / half; }, u0,
                         u0 * 0.9, 0.0, HUGE_VAL, kPolishPoints, kSearchTolerance);
}

// A start for the quantile below df = 1, where Hill's formulas do not hold: the tail's leading
// term Pr(T > t) = K df^((df - 1)/2) t^-df, K = Gamma((df + 1)/2)/(sqrt(df pi) Gamma(df/2)),
// solved for t; the logarithm of the start, so that a quantile beyond the doubles shows as one.
double LogTailStart(double halfTail, double df) {
  const double logK =
      ReentrantLogGamma((df + 1.0) / 2.0) - 0.5 * std::log(df * kPi) - ReentrantLogGamma(df / 2.0);
  return (logK + 0.5 * (df - 1.0) * std::log(df) - std::log(halfTail)) / df;
}

}  // namespace

// Student's t distribution function.
// Source: Pr(T <= t) = 1 - I_x(df/2, 1/2)/2 with x = df/(df + t^2) for t >= 0, and by symmetry
// for t < 0 (Abramowitz and Stegun 26.7.1 with 26.5.27); above kStudentDfNormalLimit degrees of
// freedom the normal distribution function.
// Changes: for t^2 < df the identity 1 - I_x(df/2, 1/2) = I_(1-x)(1/2, df/2) with
// 1 - x = t^2/(df + t^2) formed directly, the same evaluation that IncompleteBeta's symmetry
// makes, so that a t close to 0 keeps its distance from 1/2. Ours: the lower tail of a t < 0 is
// the half tail itself, not 1 minus the upper probability (which had rounded every tail below
// 1e-16 to 0); beyond kStudentDfNormalLimit the normal tail of Cody's approximations
// (NormalUpperTail), relative to the tail like the t branch, where NormalCdf's absolute 7.5e-8
// had been taken.
// Accuracy: relative 6e-7 in either tail, that of the incomplete beta's LogGamma at df/2 and
// df/2 + 1/2 in the t branch (the bound the accuracy test holds it to over
// the reference rows; statmod eval --list gives the worst errors measured).
// Domain: every t (0.5 exactly at t = 0, 0 and 1 at -+infinity), df > 0; a NaN or df <= 0 is
// refused.
double StudentTCdf(double t, double df) {
  if (IsNan(t) || !IsPositive(df)) return RejectArguments("StudentTCdf");  // ours
  if (df > kStudentDfNormalLimit) return NormalUpperTail(-t);
  if (std::fabs(t) == HUGE_VAL) return t > 0.0 ? 1.0 : 0.0;
  // ours: x = df/(df + t^2) is above 1/2 when t^2 < df, where IncompleteBeta works with 1 - x;
  // forming 1 - x = t^2/(df + t^2) in LowerTail keeps its digits (1 - x rounds to 0 for t^2
  // below df eps)
  const double lower = LowerTail(std::fabs(t), df);  // Pr(T <= -|t|), without a complement
  // ours: a refusal of IncompleteBeta (df so small that df/2 leaves the doubles) is passed on,
  // not turned into a number
  if (lower == kUndefinedResult) return RejectArguments("StudentTCdf");
  return t >= 0.0 ? 1.0 - lower : lower;
}

// Student's t quantile (lower tail).
// Source: Hill, G. W. (1970), Algorithm 396: Student's t-quantiles, Communications of the ACM
// 13(10), 617-619, for the two-sided tail P = 2 (1 - p), with its published constants; exact
// forms for df = 1 (the Cauchy quantile cot(P pi/2)) and df = 2; above kStudentDfNormalLimit the
// normal quantile.
// Changes: P is formed as twice the smaller tail, min(p, 1 - p), so that a p below 1e-16 keeps
// its tail instead of rounding 1 - (1 - p) to 0; p = 0 and p = 1 give the normal quantile's
// stand-ins for -+infinity, as the normal branch does.
// Ours: for df below 3 other than 1 and 2, where Hill's general formulas serve poorly (measured
// relative errors of 2.6e-2 at df = 1.5, and -0.2586 for -0.0157 at p = 0.495, df = 1.0001, a
// jump from the exact form at df = 1), his value starts a search (root_search.h) for the root
// of StudentTCdf's smaller tail, formed directly on either side of t^2 = df; the df = 2 form is
// written so that it stays finite for the smallest tails, and a df = 1 quantile beyond the
// doubles is refused.
// Accuracy: not stated by Hill; held by the accuracy test to a relative 2e-5 from 3 to 5 df,
// 8e-6 from 5 to 10 and 2e-6 elsewhere; measured relative error for two-sided tails of 1e-8 to
// 0.99:
// 1.5e-5 at df = 3, 6.4e-6 at 5, 1.4e-6 at 10, 4e-7 from 20 on (AS 70's absolute 1.5e-8 near
// t = 0), exact for df = 1 and 2; below 3 the residual in the tail is at most 1e-10 of it, the
// point as accurate as StudentTCdf (IncompleteBeta) allows. (The normal deviate is that of the
// lower tail, as in the published algorithm; taking the upper one instead raises the errors to 1e-4
// and more.) Below df = 1, where Hill's formulas do not hold (they divide by df - 1/2), the
// search starts from the tail's leading term (ours; such df had been refused).
// Domain: 0 <= p <= 1; df = 0 gives kUndefinedResult; df > 0 otherwise; a quantile beyond the
// doubles (tails below about (1e308)^-df), other arguments and NaNs are refused.
double StudentTQuantile(double p, double df) {
  if (df == 0.0) return kUndefinedResult;
  if (IsNan(p) || !IsPositive(df)) return RejectArguments("StudentTQuantile");  // ours
  if (df > kStudentDfNormalLimit) return NormalQuantile(p);
  if (!IsProbability(p)) return RejectArguments("StudentTQuantile");  // ours
  if (p == 0.0) return kNormalQuantileAtZero;                         // ours
  if (p == 1.0) return kNormalQuantileAtOne;                          // ours
  const bool negate = p < 0.5;
  const double tail = 2.0 * (negate ? p : 1.0 - p);
  double q;
  if (df < 1.0) {
    // ours: the root of the smaller tail from its leading term (Hill's formulas need df >= 1)
    const double half = tail / 2.0;
    const double logStart = LogTailStart(half, df);
    if (!(logStart < kLogLargestDouble)) return RejectArguments("StudentTQuantile");
    const SearchResult found = PolishedRoot(half, df, std::exp(logStart));
    if (!found.met || !(found.x < HUGE_VAL)) return RejectArguments("StudentTQuantile");
    q = found.x;
  } else if (df == 1.0) {
    // ours: cot(P pi/2) = tan((1 - P) pi/2), with 1 - P exact for P >= 1/2, so that a
    // quantile near 0 keeps its digits (the cosine of a rounded P pi/2 near pi/2 had given
    // 6e-17 for the median)
    if (tail >= 0.5) {
      q = std::tan((1.0 - tail) * kPi / 2.0);
      return negate ? -q : q;
    }
    const double sine = std::sin(tail * kPi / 2.0);
    q = std::cos(tail * kPi / 2.0) / sine;
    // ours: for a tail below 1/(pi DBL_MAX) the quantile is beyond the doubles
    if (!(q <= 1.7976931348623157e308)) return RejectArguments("StudentTQuantile");
  } else if (df == 2.0) {
    // ours: sqrt(2/(P (2 - P)) - 2) written (1 - P) sqrt(2/(2 - P)) / sqrt(P), which stays finite
    // for the smallest tails (the quotient 2/(P (2 - P)) overflowed below P = 1e-308)
    q = (1.0 - tail) * SafeSqrt(2.0 / (2.0 - tail)) / SafeSqrt(tail);
  } else {
    const double a = 1.0 / (df - 0.5);
    const double b = 48.0 / (a * a);
    double c = ((20700.0 * a / b - 98.0) * a - 16.0) * a + 96.36;
    const double d = ((94.5 / (b + c) - 3.0) / b + 1.0) * SafeSqrt(a * kPi / 2.0) * df;
    double y = SafePow(d * tail, 2.0 / df);
    if (y > a + 0.05) {
      const double x = NormalQuantile(0.5 * tail);
      y = x * x;
      if (df < 5.0) c += 0.3 * (df - 4.5) * (x + 0.6);
      c = (((0.05 * d * x - 5.0) * x - 7.0) * x - 2.0) * x + b + c;
      y = (((((0.4 * y + 6.3) * y + 36.0) * y + 94.5) / c - y - 3.0) / b + 1.0) * x;
      y = a * y * y;
      y = y > 0.002 ? SafeExp(y) - 1.0 : (0.5 * y + 1.0) * y;
    } else {
      y = ((1.0 / (((df + 6.0) / (df * y) - 0.089 * d - 0.822) * (df + 2.0) * 3.0) +
            0.5 / (df + 4.0)) *
               y -
           1.0) *
              (df + 1.0) / (df + 2.0) +
          1.0 / y;
    }
    q = SafeSqrt(df * y);
    if (df < kHillPolishBelow) {
      // ours: the root of the distribution function's smaller tail, from Hill's value, or far
      // out (where his value leaves the doubles: 1e-300 at df = 1.5 had been refused) from the
      // tail's leading term
      const double half = tail / 2.0;
      if (half < kLeadingTermBelow || !(q > 0.0 && q < HUGE_VAL)) {
        const double logStart = LogTailStart(half, df);
        if (!(logStart < kLogLargestDouble)) return RejectArguments("StudentTQuantile");
        q = std::exp(logStart);
      }
      const SearchResult found = PolishedRoot(half, df, q);
      if (!found.met) return RejectArguments("StudentTQuantile");
      q = found.x;
    }
  }
  return negate ? -q : q;
}
