#include "stats/studentized_range.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/math_domain_error.h"
#include "stats/normal.h"
#include "stats/root_search.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"
#include "stats/studentized_range_tails.h"

namespace {

// AS 190.2: the constants of the starting value t (c1 - c2 t + (c4 t - c3)/nu) ln(r - 1) + c5.
constexpr double kStartC1 = 0.8843;
constexpr double kStartC2 = 0.2368;
constexpr double kStartC3 = 1.214;
constexpr double kStartC4 = 1.208;
constexpr double kStartC5 = 1.4142;

// AS 190: the constant 2 (nu/2)^(nu/2) e^(-nu/2) / (Gamma(nu/2) sqrt(2 pi)) of the chi density
// in the scale h = ln s, exact for nu = 1 (e^(-1/2)/pi) and nu = 2 (2 e^-1/sqrt(2 pi)) ...
constexpr double kChiConstantNu1 = 0.193064705;
constexpr double kChiConstantNu2 = 0.293525326;
// ... and from the asymptotic series sqrt(nu/2) CV1 / (1 + ((CV2/v + CV3)/v + CV4)/v), v = nu/2,
// for nu >= 3: CV1 = 1/pi, CV2 = -139/51840, CV3 = 1/288, CV4 = 1/12.
constexpr double kChiSeriesCv1 = 0.318309886;
constexpr double kChiSeriesCv2 = -0.268132716e-2;
constexpr double kChiSeriesCv3 = 0.347222222e-2;
constexpr double kChiSeriesCv4 = 0.833333333e-1;

// Node pairs per half-row (AS 190's jmax) and row pairs (kmax - 1).
constexpr int kRangeNodes = 15;
constexpr int kRangeRowPairs = 14;
// The smallest row pair at which the outer integration may stop: AS 190's kmin for the standard
// step, fewer for the coarse one.
constexpr int kRangeMinRowsStandard = 7;
constexpr int kRangeMinRowsCoarse = 4;
// The exponent that replaces one below kRangeExpFloor.
constexpr double kRangeFlooredExponent = -300.0;
// The coarse step of the quantile search.
constexpr double kRangeCoarseStep = 0.9;
// Most secant rounds of the quantile search (AS 190.1's jmax).
constexpr int kRangeSearchRounds = 8;

// Most points of the search outside the tuned probabilities.
constexpr int kRangeSearchPoints = 60;
// The probabilities for which AS 190.1 is tuned.
constexpr double kRangeTunedLow = 0.90;
constexpr double kRangeTunedHigh = 0.99;

constexpr double kSqrtTwo = 1.41421356237309504880168872420970;

double FlooredExp(double e) {
  return SafeExp(e < kRangeExpFloor ? kRangeFlooredExponent : e);
}

// e^u - 1 - u without the cancellation of its terms for small u (a series below 0.01).
double ExpMinusOneMinusArgument(double u) {
  if (std::fabs(u) < 0.01) {
    return u * u / 2.0 * (1.0 + u / 3.0 * (1.0 + u / 4.0 * (1.0 + u / 5.0 * (1.0 + u / 6.0))));
  }
  return std::expm1(u) - u;
}

// AS 190's double integral (see StudentizedRangeCdf), for nu >= 1, r >= 2, q > 0 and a step in
// (0, 0.9].
double As190Cdf(double nu, double r, double q, double step) {
  const int minRows = step == kRangeStandardStep ? kRangeMinRowsStandard : kRangeMinRowsCoarse;
  const double g = step / SafePow(r, 0.2);
  const double gMid = 0.5 * SafeLog(r);
  const double r1 = r - 1.0;
  const double h = step / SafeSqrt(nu);
  double cv;
  if (nu == 1.0) {
    cv = kChiConstantNu1;
  } else if (nu == 2.0) {
    cv = kChiConstantNu2;
  } else {
    const double v = nu / 2.0;
    cv = SafeSqrt(v) * kChiSeriesCv1 /
         (1.0 + ((kChiSeriesCv2 / v + kChiSeriesCv3) / v + kChiSeriesCv4) / v);
  }
  const double logConstant = SafeLog(cv * r * g * h);

  // Node values shared by every row: nodes H, 2H, ..., 15H, then -H, ..., -15H.
  double qw[2 * kRangeNodes];
  double vw[2 * kRangeNodes];
  for (int j = 0; j < 2 * kRangeNodes; ++j) {
    const double hj = (j < kRangeNodes ? 1.0 : -1.0) * h * static_cast<double>(j % kRangeNodes + 1);
    const double e = SafeExp(hj);
    qw[j] = q * e;
    vw[j] = -nu * ExpMinusOneMinusArgument(2.0 * hj) / 2.0;
  }

  double sum = 0.0;
  double pk1 = 1.0;
  double pk2 = 1.0;
  for (int k = 0; k <= kRangeRowPairs; ++k) {
    for (int side = 0; side < (k == 0 ? 1 : 2); ++side) {
      const double gk = gMid + (side == 0 ? 1.0 : -1.0) * g * static_cast<double>(k);
      double pk = 0.0;
      if (!(pk2 <= kRangeRowCut && k >= minRows)) {
        const double w0 = logConstant - gk * gk / 2.0;
        const double pz = 1.0 - NormalCdf(gk);
        double x = (1.0 - NormalCdf(gk - q)) - pz;
        if (x > 0.0) pk = FlooredExp(r1 * SafeLog(x) + w0);
        for (int j = 0; j < 2 * kRangeNodes; ++j) {
          x = (1.0 - NormalCdf(gk - qw[j])) - pz;
          if (x > 0.0) pk += FlooredExp(r1 * SafeLog(x) + w0 + vw[j]);
        }
      }
      sum += pk;
      if (k >= minRows && pk <= kRangeRowCut && pk1 <= kRangeRowCut) return std::fmin(sum, 1.0);
      pk2 = pk1;
      pk1 = pk;
    }
  }
  return std::fmin(sum, 1.0);  // ours: the rule's error
}

// Both tails at q (any double but NaN) as StudentizedRangeCdf computes them.
bool RangeTails(double nu, double r, double q, double step, double* lower, double* upper) {
  if (!(q > 0.0)) {
    *lower = 0.0;
    *upper = 1.0;
    return true;
  }
  if (q == HUGE_VAL) {
    *lower = 1.0;
    *upper = 0.0;
    return true;
  }
  if (r == 2.0) {
    // Q = sqrt(2) |T| for two means: Pr(Q > q) = 2 Pr(T < -q/sqrt(2)).
    const double half = StudentTCdf(-q / kSqrtTwo, nu);
    if (half == kUndefinedResult) return false;
    *upper = 2.0 * half;
    *lower = 1.0 - *upper;
    return true;
  }
  if (nu >= kRangeAs190LeastNu && r <= kRangeAs190MostR) {
    const double p = As190Cdf(nu, r, q, step);
    if (p >= kRangeAs190Band && p <= 1.0 - kRangeAs190Band) {
      *lower = p;
      *upper = 1.0 - p;
      return true;
    }
  }
  return StudentizedRangeTails(nu, r, q, lower, upper);
}

}  // namespace

// Starting value of the studentized range quantile.
// Source: Lund, R. E. and Lund, J. R. (1983), Algorithm AS 190.2, Applied Statistics 32(2),
// 204-210, with its published constants c1..c5 and vmax.
// Changes: the normal deviate comes from NormalQuantile (AS 70) instead of AS 111/241.
// Accuracy: a starting value for 0.80 < p < 0.995: measured within 7 % of the quantile from
// nu = 2 on, 47 % for nu from 1 to 2 (statmod eval --list has the figures).
// Domain: 0 < p < 1, nu >= 1, 2 <= r <= kRangeMostMeans; other arguments and NaNs are refused
// (ours: below nu = 1 the small-sample corrections had given 252 for 16926 at nu = 0.3, and left
// the doubles nearer 0: no start at all).
double StudentizedRangeStart(double nu, double r, double p) {
  if (!(p > 0.0 && p < 1.0) || !(nu >= 1.0 && nu < HUGE_VAL) ||
      !(r >= 2.0 && r <= kRangeMostMeans)) {
    return RejectArguments("StudentizedRangeStart");  // ours
  }
  double t = NormalQuantile(0.5 * p + 0.5);
  if (nu < kRangeMaxDf) t += (t * t * t + t) / (4.0 * nu);
  double u = kStartC1 - kStartC2 * t;
  if (nu < kRangeMaxDf) u += (kStartC4 * t - kStartC3) / nu;
  return t * (u * SafeLog(r - 1.0) + kStartC5);
}

// Studentized range distribution function.
// Source: Lund, R. E. and Lund, J. R. (1983), Algorithm AS 190, Applied Statistics 32(2),
// 204-210 (with the 1985 corrections): the double integral over the normal location (rows
// GMID + k G, G = step r^(-1/5)) and the chi scale (nodes h = j H, H = step nu^(-1/2)) by the
// trapezoidal rule, with the published constants cv1, cv2, CV(1..4), pcutk, kmin and kmax.
// Changes: the chi scale is integrated for every nu, also above AS 190's vmax = 120 where it
// takes nu as infinite; all 30 nodes of a row are evaluated (no node truncation by pcutj);
// kmin is 4 for a step other than the standard one; exponents below kRangeExpFloor become -300;
// the row-independent node values e^h, q e^h and nu (h + 1/2 - e^(2h)/2) are formed once;
// nu (h + 1/2 - e^(2h)/2) is formed as -nu (e^(2h) - 1 - 2h)/2 without the cancellation of its
// terms, which for nu of 1e16 (h of 1e-9) had left only rounding (P = 1.72); a sum past 1 by the
// rule's error is held at 1.
// Ours: AS 190 is kept where it meets this routine's stated bound, an absolute error of
// kRangeAs190Bound: from kRangeAs190LeastNu degrees of freedom on, for at most kRangeAs190MostR
// means, and for values between kRangeAs190Band and 1 - kRangeAs190Band (measured worst 5.5e-5
// there against an mpmath double quadrature). Elsewhere the value is the lower tail of
// StudentizedRangeTails (studentized_range_tails.cpp), integrated adaptively with both tails
// from positive terms: AS 190's fixed nodes had been off by up to 1.1e-2 at nu = 1 and 2 with
// many means and 1e-3 for nu between 1 and 2, and its truncated rows had cut the upper tail at
// small nu (1e-8 for 1e-3 at nu = 1.5). For r = 2 the range is sqrt(2) |T|, and the value
// 1 - 2 Pr(T < -q/sqrt(2)) from StudentTCdf.
// Accuracy: absolute 5e-5 with AS 190 (nu >= 3, r <= 20, P within [1e-3, 1 - 1e-3]); elsewhere
// relative 5e-8 (6e-7 for r = 2, as StudentTCdf), the bounds the accuracy test holds it to over
// the reference rows (an independent double integral in long double, nu from 0.3 to 1e4, r from
// 2 to 100; statmod eval --list gives the worst errors measured).
// Domain: nu > 0 finite, 2 <= r <= kRangeMostMeans, 0 < step <= 0.9; q <= 0 gives 0, q = +infinity
// 1; NaNs and other arguments are refused. Cost: AS 190 up to 29 rows of 32 normal evaluations; the
// integration about a millisecond.
double StudentizedRangeCdf(double nu, double r, double q, double step) {
  if (IsNan(q) || !IsPositiveFinite(nu) || !(r >= 2.0 && r <= kRangeMostMeans) ||
      !(step > 0.0 && step <= kRangeCoarseStep)) {
    return RejectArguments("StudentizedRangeCdf");  // ours
  }
  double lower;
  double upper;
  if (!RangeTails(nu, r, q, step, &lower, &upper)) return RejectArguments("StudentizedRangeCdf");
  return lower;
}

// Studentized range upper tail, Pr(Q > q), the p-value of the range of r means, always formed
// as an upper tail: StudentizedRangeTails' integral of positive terms (by the t distribution
// for r = 2), not 1 minus AS 190's value, whose absolute error of up to 3e-5 would be 3 % of a
// tail of 1e-3. It therefore costs the integration's time (about a millisecond) everywhere, and
// within AS 190's band may differ from 1 - StudentizedRangeCdf by AS 190's error.
// Domain as StudentizedRangeCdf's.
double StudentizedRangeUpperTail(double nu, double r, double q) {
  if (IsNan(q) || !IsPositiveFinite(nu) || !(r >= 2.0 && r <= kRangeMostMeans)) {
    return RejectArguments("StudentizedRangeUpperTail");  // ours
  }
  double lower;
  double upper;
  const bool met = r == 2.0 || !(q > 0.0 && q < HUGE_VAL)
                       ? RangeTails(nu, r, q, kRangeStandardStep, &lower, &upper)
                       : StudentizedRangeTails(nu, r, q, &lower, &upper);
  if (!met) return RejectArguments("StudentizedRangeUpperTail");
  return upper;
}

// Studentized range quantile.
// Source: Lund, R. E. and Lund, J. R. (1983), Algorithm AS 190.1, Applied Statistics 32(2),
// 204-210: a secant search from the AS 190.2 starting value and a second one at a probability
// moved past p, at most 8 rounds.
// Changes: r = 2 is the t quantile, sqrt(2) t(1 - (1 - p)/2, nu); the second probability is
// 1.75 p - 0.75 P(q1) only when P(q1) > p (the published line overwrote P(q1) instead) and is
// capped at 0.9999999 rather than clamped to [0.80, 0.995]; the start and stop distances
// (kRangeStartCut, kRangeLoopCut) are 5e-5 instead of 0.001 and 0.005, so that the result keeps
// the distribution function's accuracy; the coarse step 0.9 for large nu and high p.
// Ours: the published routine is tuned for 0.90 <= p <= 0.99; outside that range (where its
// value had been 110.7 for 1.33 at p = 0.01, 0 or 1e37 at others), and wherever it ends further
// than kRangeLoopCut from p, the root of StudentizedRangeCdf itself is found by the safeguarded
// search of root_search.h, started from AS 190.1's value and the AS 190.2 start, on the residual
// relative to the smaller tail (kSearchTolerance); a root it cannot meet is reported and
// refused.
// Accuracy: held by the accuracy test to a relative 5e-4 with AS 190.1 (nu >= 3, r <= 20,
// 0.90 <= p <= 0.99), as StudentTQuantile for r = 2, 1e-9 elsewhere from nu = 1 and 5e-8 below
// (the distribution function's error over a flat density). |P(q) - p| within the distribution
// function's error plus 5e-5 inside the tuned
// range; measured on the classical tables' grid (r = 2..20, nu = 1..120, p = 0.90, 0.95, 0.99)
// 1.37e-4 at nu = 1, 5.5e-5 at nu = 2, at most 7.1e-5 from nu = 3 on; outside it the
// distribution function's own error at the root. A p beyond what the function reaches (an upper
// tail below its truncation) is refused.
// Domain: 0 < p < 1, nu > 0 finite, 2 <= r <= kRangeMostMeans; other arguments and NaNs are
// refused. A zero secant divisor is reported by SafeDivide and the search takes over; below nu = 1,
// where AS 190.2 gives no start, the search starts from 1.
double StudentizedRangeQuantile(double nu, double r, double p) {
  if (!(p > 0.0 && p < 1.0) || !IsPositiveFinite(nu) || !(r >= 2.0 && r <= kRangeMostMeans)) {
    return RejectArguments("StudentizedRangeQuantile");  // ours
  }
  if (r == 2.0) {
    const double t = StudentTQuantile(1.0 - 0.5 * (1.0 - p), nu);
    if (t == kUndefinedResult) return t;  // ours: keep the marker
    return SafeSqrt(2.0) * t;
  }
  const double step =
      nu >= kRangeCoarseDf && p >= kRangeCoarseP ? kRangeCoarseStep : kRangeStandardStep;
  // ours: AS 190.1 where it is tuned and StudentizedRangeCdf keeps AS 190
  const bool tuned = p >= kRangeTunedLow && p <= kRangeTunedHigh && nu >= kRangeAs190LeastNu &&
                     r <= kRangeAs190MostR;
  double q1 = StudentizedRangeStart(nu, r, p);
  if (q1 == kUndefinedResult) {
    ResetMathDomainErrors();  // ours: a start beyond the doubles only leaves it to the search
    q1 = 1.0;
  }
  const double start = q1;
  double value = q1;
  bool close = false;
  if (tuned) {
    double p0 = StudentizedRangeCdf(nu, r, q1, step);
    close = std::fabs(p0 - p) <= kRangeStartCut;
    if (!close) {
      double p1 = p0 > p ? 1.75 * p - 0.75 * p0 : p + 0.75 * (p - p0) * (1.0 - p) / (1.0 - p0);
      if (p1 >= kRangeP1Cap) p1 = 0.9999999;
      if (!(p1 > 0.0)) p1 = 0.5 * p;  // ours: a p far below the tables' range can push p1 below 0
      double q2 = StudentizedRangeStart(nu, r, p1);
      value = q2;
      for (int round = 0; round < kRangeSearchRounds; ++round) {
        const double pq = StudentizedRangeCdf(nu, r, q2, step);
        const double e1 = pq - p;
        const double e2 = p0 - p;
        if (e1 == e2) break;  // ours: the search below takes over
        value = (q1 * e1 - q2 * e2) / (e1 - e2);
        if (std::fabs(e1) <= std::fabs(e2)) {
          q1 = q2;
          p0 = pq;
        }
        if (std::fabs(p0 - p) <= kRangeLoopCut) {
          close = true;
          break;
        }
        q2 = value;
      }
    }
  }
  if (tuned && close) return value;
  // ours: the root of the smaller tail of StudentizedRangeTails, whose tails keep their digits
  // and which is continuous (AS 190 is kept only inside its band and steps to the integration at
  // its ends, within its error but enough to stall a search)
  const bool upperTail = p > 0.5;
  const double tail = upperTail ? 1.0 - p : p;
  {
    // ours: a tail that the largest double does not reach (nu near 0, where S is near 0 with a
    // chance near 1) is refused at once, rather than after a search along the doubles
    double lower;
    double upper;
    if (StudentizedRangeTails(nu, r, 1.7976931348623157e308, &lower, &upper) &&
        (upperTail ? upper > tail : lower < tail)) {
      return RejectArguments("StudentizedRangeQuantile");
    }
  }
  bool failed = false;
  const SearchResult found = BracketedSearch(
      [nu, r, upperTail, tail, &failed](double q) {
        double lower;
        double upper;
        if (!StudentizedRangeTails(nu, r, q, &lower, &upper)) {
          failed = true;
          return 0.0;
        }
        return upperTail ? (tail - upper) / tail : (lower - tail) / tail;
      },
      value > 0.0 && value < HUGE_VAL ? value : start, start, 0.0, HUGE_VAL, kRangeSearchPoints,
      kSearchTolerance);
  // ours: a root beyond the doubles (a lower tail of a tiny nu, whose quantile had printed as inf)
  // is refused as well
  if (!found.met || failed || !(found.x < HUGE_VAL)) {
    return RejectArguments("StudentizedRangeQuantile");
  }
  return found.x;
}
