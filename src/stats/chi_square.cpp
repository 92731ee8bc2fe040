#include "stats/chi_square.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/gamma.h"
#include "stats/gamma_tails.h"
#include "stats/normal.h"
#include "stats/root_search.h"
#include "stats/safe_math.h"

namespace {

// Most new points of the quantile search.
constexpr int kChiSquareQuantilePoints = 100;
// Most of the Newton and Halley steps before the quantile's bracketed search: where the
// distribution function's series is approximate (far tails of large df) its slope differs from
// the density by up to a few percent, and the steps converge only linearly.
constexpr int kChiSquareHalleySteps = 12;
// The relative residual above which the steps are Newton's on the tail's logarithm.
constexpr double kHalleyFrom = 0.1;

constexpr double kLog2 = 0.69314718055994530941723212145818;

// A term below this fraction of the sum so far cannot change the sum.
constexpr double kNegligibleTerm = 1.0e-17;
// Most terms of the lower series; below the mean it needs about 10 sqrt(df/2) of them, which
// is below this up to kChiSquareNormalDf.
constexpr double kChiSquareSeriesMost = 100000.0;

// Above this argument LogGamma is Stirling's series, good to about 1e-14 absolute; at 2 and below
// it is the logarithm of the Abramowitz and Stegun polynomial, good to 3.4e-7 only. A term of the
// sums is formed from its neighbour by their exact ratio once a term of the chain has been formed
// from an accurate LogGamma, so that the chain keeps that accuracy (and the terms whose own
// LogGamma would come from the polynomial become more accurate, not less).
constexpr double kAccurateLogGammaAbove = 2.0;

// The sum of m^j e^-m / Gamma(j + 1) over j = highest, highest - 1, ..., down to lowest. The
// logarithms of the terms are concave in j with their top near j = m, so the sum starts at the
// largest term, formed as exp(j ln m - m - LogGamma(j + 1)), and goes outward in both directions
// until a term, already falling, cannot change it; every other term comes from its neighbour by
// their ratio, unless the chain has met no accurate LogGamma yet (see kAccurateLogGammaAbove).
double UpperTailSum(double m, double logM, double highest, double lowest) {
  auto term = [m, logM](double j) { return SafeExp(j * logM - m - LogGamma(j + 1.0)); };
  double top = highest;
  if (m < highest) top = highest - std::ceil(highest - m);
  if (top < lowest) top = lowest;
  const double topTerm = term(top);
  const bool topAccurate = top + 1.0 > kAccurateLogGammaAbove;
  double sum = topTerm;
  double previous = topTerm;
  for (double j = top - 1.0; j >= lowest; j -= 1.0) {
    // m^j e^-m / Gamma(j + 1) = (the term at j + 1) (j + 1) / m
    // The ratio is formed apart from the running term, so that its division is not in the chain
    // of multiplications that one term waits on the next.
    const double t = topAccurate ? previous * ((j + 1.0) / m) : term(j);
    sum += t;
    if (t <= previous && t <= kNegligibleTerm * sum) break;
    previous = t;
  }
  previous = topTerm;
  bool accurate = topAccurate;
  for (double j = top + 1.0; j <= highest; j += 1.0) {
    // m^j e^-m / Gamma(j + 1) = (the term at j - 1) m / j
    const double t = accurate ? previous * (m / j) : term(j);
    accurate = accurate || j + 1.0 > kAccurateLogGammaAbove;
    sum += t;
    if (t <= previous && t <= kNegligibleTerm * sum) break;
    previous = t;
  }
  return sum;
}

// Wilson-Hilferty inverse: d (1 - w - sqrt(w) z)^3 with w = 2/(9 d), z the upper deviate.
double WilsonHilfertyQuantile(double z, double d) {
  const double w = 2.0 / (9.0 * d);
  const double c = 1.0 - w - SafeSqrt(w) * z;
  return d * c * c * c;
}

// Both tails of the chi-square distribution at 0 < x < infinity, df > 0, by ChiSquareCdf's
// method: the lower tail is returned, the upper one written to *upper. Each is formed directly
// where the method sums it (below the mean the lower series, above it the upper tail's finite
// and asymptotic sums), the other as 1 minus it; *lowerDirect says which. Returns
// kUndefinedResult where a sum does not converge. *fromGammaTails, where given, says whether the
// incomplete gamma function's tails served (their complement carries no rounding of the sums'
// exponents).
//
// With lowerOnly the caller takes the lower tail alone: for odd df with h <= m <
// kChiSquareAsymptoticM the lower series then serves (the lower tail is about 1/2 or more there,
// and *upper is left as its rough complement).
double ChiSquareTails(double x, double df, double* upper, bool* lowerDirect,
                      bool* fromGammaTails = nullptr, bool lowerOnly = false) {
  if (fromGammaTails != nullptr) *fromGammaTails = false;
  const double h = df / 2.0;
  const double m = x / 2.0;
  const bool even = h == std::floor(h);
  if (df >= kChiSquareNormalDf || (!even && !lowerOnly && m >= h && m < kChiSquareAsymptoticM)) {
    // ours: the incomplete gamma function's tails, each small one direct (gamma_tails.cpp); for
    // large df in place of the Wilson-Hilferty approximation, whose error of 1e-2/df and
    // NormalCdf's absolute 7.5e-8 had left tails below 1e-6 without a correct digit
    double lower;
    if (!GammaTails(h, m, &lower, upper)) return kUndefinedResult;
    *lowerDirect = lower <= *upper;
    if (fromGammaTails != nullptr) *fromGammaTails = true;
    return lower;
  }
  // ours: ln(x/2) from x, since x/2 rounds to 0 for the smallest subnormal x
  const double logM = SafeLog(x) - kLog2;
  double result;
  // The upper sums for every m >= h; for even df also a little below the mean, from
  // m >= max(h/2, h - 2 sqrt(h)) on, where the lower tail 1 minus the finite sum is still above
  // 1e-2 (so its complement loses under two digits of the sum's rounding) and the lower series
  // would need the most terms.
  const bool upperSums = lowerOnly && !even && m < kChiSquareAsymptoticM
                             ? false
                             : m >= h || (even && m >= 0.5 * h && m >= h - 2.0 * std::sqrt(h));
  if (upperSums) {
    // Upper tail: the terms m^j e^-m / Gamma(j + 1) for j = h - 1, h - 2, ... while j > -1.
    const double lowest = even ? 0.0 : h - std::ceil(h);
    double tail = UpperTailSum(m, logM, h - 1.0, lowest);
    if (!even) {
      // The asymptotic terms, where Gamma's argument is 0 or below: alternating and falling in
      // size (m >= kChiSquareAsymptoticM), so they are skipped when the first cannot count.
      const double last = std::ceil(h + kChiSquareAsymptoticM);
      const double e = SafeExp(-m);
      const double first = std::ceil(h) + 1.0;
      // Each term after the first is the one before times (h - i + 1)/m, the exact ratio of
      // m^(h-i)/Gamma(h-i+1) to its predecessor (every Gamma here shares the one polynomial value
      // that Gamma's recurrence brings down, so the ratio keeps the terms as they were).
      double term = e == 0.0 ? 0.0 : e * SafePow(m, h - first) / Gamma(h - first + 1.0);
      if (std::fabs(term) > kNegligibleTerm * tail) {
        for (double i = first; i <= last; i += 1.0) {
          if (i > first) term *= (h - i + 1.0) / m;
          tail += i == last ? 0.5 * term : term;
        }
      }
    }
    if (tail > 1.0) tail = 1.0;  // ours: the terms' Gamma errors
    *upper = tail;
    *lowerDirect = false;
    result = 1.0 - tail;
  } else {
    // The lower series, summed until its terms (falling once h + i is past m) no longer change it
    // (ours: the published length, up to the term in m^kChiSquareSeriesLength with the last one
    // enlarged for the rest, had left out 5% of the tail at df = 201, x = 20); the enlargement
    // only where kChiSquareSeriesMost terms do not reach that point.
    const double r = std::fmax(std::ceil(kChiSquareSeriesLength - h), kChiSquareSeriesMost);
    result = 0.0;
    double term = 0.0;
    bool accurate = false;  // a term of the chain came from an accurate LogGamma
    for (double i = 1.0; i <= r; i += 1.0) {
      // m^(h+i-1) e^-m / Gamma(h + i), from the previous term once the chain is accurate
      term = accurate ? term * (m / (h + i - 1.0))
                      : SafeExp((h + i - 1.0) * logM - m - LogGamma(h + i));
      accurate = accurate || h + i > kAccurateLogGammaAbove;
      if (i == r) term *= 1.0 + 1.0 / (2.0 * ((r + h) / m - 1.0));
      result += term;
      if (term <= kNegligibleTerm * result) break;
    }
    if (result > 1.0) result = 1.0;  // ours: the terms' Gamma errors can carry the series past 1
    *upper = 1.0 - result;
    *lowerDirect = true;
  }
  return result > 0.0 ? result : 0.0;
}

// An upper tail below 1/2 that ChiSquareTails formed as 1 minus the lower one (below the mean of
// a skewed small df, where the lower tail is near 1) carries the lower sum's error divided by
// it; the incomplete gamma function forms it directly instead (ours). Returns false where that
// does not converge.
bool UpperDirectly(double x, double df, double* upper, bool* lowerDirect) {
  if (!*lowerDirect || !(*upper < 0.5)) return true;
  double lower;
  if (!GammaTails(df / 2.0, x / 2.0, &lower, upper)) return false;
  *lowerDirect = false;
  return true;
}

}  // namespace

// Chi-square distribution function.
// Source: for even df the finite Poisson sum of the upper tail, 1 - e^-m sum_{i=1..h} m^(i-1) /
// Gamma(i) with h = df/2 and m = x/2; for other df and m >= kChiSquareAsymptoticM the same sum
// continued as the asymptotic series of the upper incomplete gamma function (Abramowitz and
// Stegun 6.5.32), the terms m^(h-i)/Gamma(h-i+1) for i = 1..ceil(h + kChiSquareAsymptoticM),
// the last one halved; below it the lower series e^-m sum_i m^(h+i-1)/Gamma(h+i) (6.5.29).
// Changes: each tail is summed directly on its side of the mean (ours): the lower series below
// m = h, the upper sums above, so that a small probability in either tail keeps its digits
// (the lower tail had been 1 minus the upper sum for every even df, and ChiSquareQuantile had
// refused most p below 1e-6 at df 100 and more); the lower series runs until its terms no longer
// change it (its published length, with the last term enlarged for the rest, had left out up to
// 5% where h is above kChiSquareSeriesLength); from kChiSquareNormalDf degrees of freedom on,
// and for odd df with h <= m < kChiSquareAsymptoticM (where the asymptotic series does not
// serve and the lower series would form a small upper tail as a complement), the incomplete
// gamma function's tails of gamma_tails.cpp (series, continued fraction and Temme's uniform
// expansion) instead of the Wilson-Hilferty approximation (Wilson and Hilferty 1931), whose
// 1e-2/df and NormalCdf's absolute 7.5e-8 had left no correct digit in tails below 1e-6.
// In the sums the factor e^-m is folded into each term's exponent,
// m^j e^-m / Gamma(j + 1) = exp(j ln m - m - LogGamma(j + 1)), so that no power overflows and
// e^-m needs no floor (holding it at e^-500 beyond m = 500, and the powers' overflow, made the
// tail grow with x for df above 100 or so: ChiSquareCdf(1e6, 100) came out 0); the terms of the
// upper sums are added outward from the largest one and end where they no longer change the sum
// (their logarithms are concave in i), so that the cost is of the order of sqrt(m) terms
// instead of df/2; one term of each chain is formed from its own LogGamma at an argument above 2,
// where LogGamma is Stirling's series, and the others from their neighbours by the exact ratio of
// the terms (m/j or j/m, one division instead of an exponential and a LogGamma each), the terms
// of the asymptotic series likewise.
// Accuracy: relative 3e-7 in either tail, from LogGamma's polynomial (A&S 6.1.36) where a
// chain's first term has its argument below 2 (as for df = 1 and 3), near the rounding elsewhere
// (the bound the accuracy test holds ChiSquareCdf and ChiSquareUpperTail to over the reference
// rows, df from 0.1 to 1e10; statmod eval --list gives the worst errors measured).
// Domain: 0.0 for x <= 0, 1.0 at x = +infinity; df > 0 (not necessarily integral); NaNs and
// df <= 0 are refused.
double ChiSquareCdf(double x, double df) {
  if (IsNan(x) || IsNan(df)) return RejectArguments("ChiSquareCdf");  // ours
  if (x <= 0.0) return 0.0;
  if (!IsPositiveFinite(df)) return RejectArguments("ChiSquareCdf");  // ours
  if (x == HUGE_VAL) return 1.0;                                      // ours
  double upper;
  bool lowerDirect;
  const double lower = ChiSquareTails(x, df, &upper, &lowerDirect, nullptr, true);
  if (lower == kUndefinedResult) return RejectArguments("ChiSquareCdf");
  return lower;
}

// Chi-square upper tail, Pr(X > x): ChiSquareCdf's sums, the upper one formed directly above
// the mean; where it is below 1/2 but the sums would form it as a complement, the incomplete
// gamma function's upper tail, so that it keeps the relative accuracy of the lower tail
// (relative 3e-7, as ChiSquareCdf).
// Domain: 1.0 for x <= 0, 0.0 at x = +infinity; df > 0 finite; NaNs are refused.
double ChiSquareUpperTail(double x, double df) {
  if (IsNan(x) || !IsPositiveFinite(df)) return RejectArguments("ChiSquareUpperTail");
  if (x <= 0.0) return 1.0;
  if (x == HUGE_VAL) return 0.0;
  double upper;
  bool lowerDirect;
  if (ChiSquareTails(x, df, &upper, &lowerDirect) == kUndefinedResult) {
    return RejectArguments("ChiSquareUpperTail");
  }
  if (!UpperDirectly(x, df, &upper, &lowerDirect)) return RejectArguments("ChiSquareUpperTail");
  return upper;
}

namespace {

// The quantile for the lower tail p (upperTail false) or the upper tail p (upperTail true),
// 0 < p <= 1/2 in the tail that is searched, df > 0.
double QuantileInTail(double p, bool upperTail, double df, const char* routine) {
  // The upper deviate of the probability below the quantile.
  const double z = upperTail ? NormalQuantile(p) : -NormalQuantile(p);
  double x0 = WilsonHilfertyQuantile(z, df);
  double x1 = WilsonHilfertyQuantile(z, df + 1.0);
  for (double counter = df + 2.0; x1 <= 0.0 && counter <= kChiSquareSearchDfCap; counter += 1.0) {
    x1 = WilsonHilfertyQuantile(z, counter + 1.0);
  }
  if (!(x0 > 0.0)) {
    // ours: below its range the Wilson-Hilferty point is not positive; the lower tail's leading
    // term (x/2)^h / Gamma(h + 1) gives x = 2 (p Gamma(h + 1))^(1/h)
    const double h = df / 2.0;
    x0 = SafeExp((SafeLog(p) + LogGamma(h + 1.0)) / h + kLog2);
  }
  if (!(x1 > 0.0)) x1 = 2.0 * x0;
  // Residuals relative to p in the searched tail, rising with x; a tail formed as 1 minus the
  // other is good to kComplementRounding only. The last two points are kept, so that a search
  // that starts again from the Wilson-Hilferty points does not evaluate the first again.
  bool unresolved = false;
  struct Evaluated {
    double x;
    double residual;
    bool unresolved;
  };
  Evaluated kept[2] = {{-1.0, 0.0, false}, {-1.0, 0.0, false}};
  auto residual = [p, df, upperTail, &unresolved, &kept](double x) {
    for (const Evaluated& point : kept) {
      if (point.x == x) {
        unresolved = point.unresolved;
        return point.residual;
      }
    }
    double upper = 0.0;
    double lower = 0.0;
    bool lowerDirect = true;
    bool fromGammaTails = false;
    if (x == HUGE_VAL) {
      lower = 1.0;
    } else if (x > 0.0) {
      lower = ChiSquareTails(x, df, &upper, &lowerDirect, &fromGammaTails);
      if (lower == kUndefinedResult || (upperTail && !UpperDirectly(x, df, &upper, &lowerDirect))) {
        unresolved = true;
        return 0.0;
      }
    } else {
      upper = 1.0;
    }
    const double got = upperTail ? upper : lower;
    double value = upperTail ? (p - upper) / p : (lower - p) / p;
    unresolved = false;
    if (lowerDirect == upperTail) {
      // the sum's terms carry the rounding of exponents of size up to m ln m (ours: the
      // incomplete gamma function's tails do not, and their complement is good to
      // kComplementRounding; the sums' noise had refused the median from df = 1e13 on)
      const double m = x / 2.0;
      const double noise =
          kComplementRounding + (fromGammaTails ? 0.0 : 7e-16 * m * std::fmax(1.0, std::log(m)));
      if (std::fabs(got - p) <= noise) {
        unresolved = noise > kSearchUnresolved * p;
        value = 0.0;
      }
    }
    kept[1] = kept[0];
    kept[0] = {x, value, unresolved};
    return value;
  };
  // Ours: steps of Newton's method on the logarithm of the searched tail T while T is far from p
  // (|r| above kHalleyFrom: ln T is nearly straight in x where T is tiny), then Halley's on T
  // itself, from the Wilson-Hilferty point, with the exact tail and density: T = p (1 + s r),
  // s = 1 for the lower tail and -1 for the upper, dT/dx = s f(x) and f'/f = (h - 1)/x - 1/2.
  // They meet the tolerance in two to four points where the false position from two
  // Wilson-Hilferty points took six to nine. Steps that do not meet it (a step out of the
  // positive doubles, a ratio p/f beyond the doubles, or kChiSquareHalleySteps used up) hand over
  // to the bracketed search from the Wilson-Hilferty points, as before. Where the searched tail
  // has underflowed to 0 the step doubles x (halves it for the upper tail).
  const double h = df / 2.0;
  const double logDensityConstant = -h * kLog2 - LogGamma(h);
  const double s = upperTail ? -1.0 : 1.0;
  const double logP = std::log(p);
  double x = x0;
  for (int step = 0; step < kChiSquareHalleySteps; ++step) {
    const double r = residual(x);
    if (std::fabs(r) <= kSearchTolerance) {
      if (unresolved) return RejectArguments(routine);
      return x;
    }
    // p / f(x) from logarithms, since p and f may both be far below the doubles' range
    const double logDensity = (h - 1.0) * std::log(x) - 0.5 * x + logDensityConstant;
    const double pOverDensity = std::exp(logP - logDensity);
    if (!(pOverDensity > 0.0 && pOverDensity < HUGE_VAL)) break;
    double next;
    if (!(1.0 + s * r > 0.0)) {
      next = upperTail ? 0.5 * x : 2.0 * x;  // the tail has underflowed to 0: further in
    } else if (std::fabs(r) > kHalleyFrom) {
      next = x - s * std::log1p(s * r) * (1.0 + s * r) * pOverDensity;
    } else {
      const double t = r * pOverDensity;
      const double d = 1.0 - 0.5 * t * ((h - 1.0) / x - 0.5);
      next = d >= 0.5 ? x - t / d : x - t;  // Newton's step where Halley's is unsure
    }
    if (!(next > 0.0 && next < HUGE_VAL) || next == x) break;
    x = next;
  }
  const SearchResult found =
      BracketedSearch(residual, x0, x1, 0.0, HUGE_VAL, kChiSquareQuantilePoints, kSearchTolerance);
  // ours: say so rather than return a point the search did not meet or could not tell
  if (!found.met || unresolved) return RejectArguments(routine);
  return found.x;
}

}  // namespace

// Chi-square quantile.
// Source: the Wilson-Hilferty inverse (Wilson and Hilferty 1931) at df and df + 1 (or more, until
// positive) as two starting points, then the method of false position on ChiSquareCdf (ours:
// after Newton's and Halley's steps from the first point, which most often meet the tolerance
// themselves).
// Changes: from kChiSquareNormalDf degrees of freedom on too (ours), where the Wilson-Hilferty
// inverse had been returned alone, off by 1.7e-6 relative at p = 1e-12 and more beyond; the search
// works in the smaller tail, on the residual relative to that tail's probability (above p = 1/2 on
// the upper tail, summed directly where the distribution function sums it), so that a p near 0 or
// near 1 keeps its digits (an absolute residual of 1e-13 and a step test relative to p had stopped
// at the first point below p = 1e-4, and 5 units off for an upper tail of 1e-8); it brackets the
// root first and narrows the bracket with the Illinois modification and bisections (see
// root_search.h); below its range, where the Wilson-Hilferty point is not positive, the start is 2
// (p Gamma(df/2 + 1))^(2/df) from the lower tail's leading term; p >= 1 is refused, and so is a p
// whose root the search cannot meet (reported). Accuracy: the residual |P - p| is at most
// kSearchTolerance = 1e-10 times the smaller tail's p, or the root is held between neighbouring
// doubles, within at most 100 points; the point is then as accurate as ChiSquareCdf allows (its
// error divided by the density): relative 1e-6, the bound the accuracy test holds it to over the
// reference rows (statmod eval --list gives the worst errors measured). Domain: 0.0 for p <= 0; p <
// 1 and df > 0; NaNs and other arguments are refused.
double ChiSquareQuantile(double p, double df) {
  if (IsNan(p) || IsNan(df)) return RejectArguments("ChiSquareQuantile");  // ours
  if (p <= 0.0) return 0.0;
  if (p >= 1.0 || !IsPositive(df)) return RejectArguments("ChiSquareQuantile");  // ours
  if (p > 0.5) return QuantileInTail(1.0 - p, true, df, "ChiSquareQuantile");
  return QuantileInTail(p, false, df, "ChiSquareQuantile");
}

// Chi-square quantile of an upper tail: ChiSquareQuantile(1 - q, df) without forming 1 - q.
// Domain: 0 < q <= 1 (q = 1 gives 0.0), df > 0; other arguments and NaNs are refused.
double ChiSquareUpperQuantile(double q, double df) {
  if (!(q > 0.0 && q <= 1.0) || !IsPositive(df)) return RejectArguments("ChiSquareUpperQuantile");
  if (q == 1.0) return 0.0;
  if (q < 0.5) return QuantileInTail(q, true, df, "ChiSquareUpperQuantile");
  return QuantileInTail(1.0 - q, false, df, "ChiSquareUpperQuantile");
}
