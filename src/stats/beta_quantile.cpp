#include "stats/beta_quantile.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/incomplete_beta.h"
#include "stats/normal.h"
#include "stats/root_search.h"
#include "stats/safe_math.h"

namespace {

// Most points of the search.
constexpr int kBetaQuantilePoints = 100;
// The exponent 2w of the starting value is held within this (ours): beyond it e^(2w) would
// overflow, and such a start is as good as the end of the interval it stands for.
constexpr double kStartExponentLimit = 700.0;

// The root of I_x(a, b) = p for 0 < p <= 1/2, on the residual relative to p, from x0 and x1.
// Above x = 1/2 IncompleteBeta forms I as 1 minus its series, good to its rounding only: a root
// there that this cannot tell from its neighbours is not met.
SearchResult LowerTailQuantile(double p, double a, double b, double x0, double x1) {
  bool unresolved = false;
  SearchResult found = BracketedSearch(
      [p, a, b, &unresolved](double x) {
        const double value = IncompleteBeta(x, a, b);
        // the series and the reduction of a (exchanged with b above 1/2) add a rounding a term
        const double noise = kComplementRounding * (4.0 + a);
        if (x > 0.5 && std::fabs(value - p) <= noise) {
          unresolved = noise > kSearchUnresolved * p;
          return 0.0;
        }
        unresolved = false;
        return (value - p) / p;
      },
      x0, x1, 0.0, 1.0, kBetaQuantilePoints, kSearchTolerance);
  if (unresolved) found.met = false;
  return found;
}

}  // namespace

// Inverse of the regularised incomplete beta function.
// Source: the starting value of Cran, Martin and Thomas (1977), Applied Statistics algorithm
// AS 109 (replacing Majumder and Bhattacharjee's AS 64): with y the upper normal deviate of p,
// r = (y^2 - 3)/6, s = 1/(2a - 1), t = 1/(2b - 1) and h = 2/(s + t),
// w = y sqrt(h + r)/h - (t - s)(r + 5/6 - 2/(3h)) and x0 = a/(a + b e^(2w)); then a secant
// search on IncompleteBeta from x0 and a second point x1 made from the same w.
// Changes: s and t are at most 2 (2a - 1 and 2b - 1 are taken as at least 1/2), so that the one
// starting formula serves every a and b where AS 109 switches to another one below 1; the last
// divisor is 3^h instead of 3h (only the starting value moves; the search corrects it); 2w is
// held within +-700. The search replaces AS 109's Newton steps: it works in the smaller tail,
// on the residual relative to that tail's probability, above p = 1/2 for 1 - x on
// I_(1-x)(b, a) = 1 - p, so that a p near 0 or 1 keeps its digits (an absolute residual
// tolerance of 1e-14 had accepted any point for p below it, and the search had stopped far from
// the root for upper tails of 1e-6 and below); it brackets the root and narrows the bracket by
// false position with the Illinois modification and bisections (root_search.h); a root it cannot
// meet is reported and refused. The result is no longer floored at 1e-14: a quantile below it is
// returned as it is (0.0 only where it lies below the smallest double).
// Accuracy: the residual |I - p| is at most kSearchTolerance = 1e-10 times the smaller tail's
// probability, or the root is held between neighbouring doubles, within 100 points; the point is
// then as accurate as IncompleteBeta allows (its error divided by the density).
// Domain: 0.0 for p <= 0 and 1.0 for p >= 1; otherwise a > 0 and b > 0 finite, at most
// kBetaReductionLimit (IncompleteBeta's bound); NaNs are refused.
double BetaQuantile(double p, double a, double b) {
  double complement;
  return BetaQuantileAndComplement(p, a, b, &complement);
}

double BetaQuantileAndComplement(double p, double a, double b, double* complement) {
  *complement = kUndefinedResult;
  if (IsNan(p)) return RejectArguments("BetaQuantile");  // ours
  if (p >= 1.0) {
    *complement = 0.0;
    return 1.0;
  }
  if (p <= 0.0) {
    *complement = 1.0;
    return 0.0;
  }
  if (!IsPositiveFinite(a) || !IsPositiveFinite(b) || a > kBetaReductionLimit ||
      b > kBetaReductionLimit) {
    return RejectArguments("BetaQuantile");  // ours
  }
  const double y = NormalQuantile(1.0 - p);
  const double r = (y * y - 3.0) / 6.0;
  const double t = 1.0 / std::fmax(0.5, 2.0 * b - 1.0);
  const double s = 1.0 / std::fmax(0.5, 2.0 * a - 1.0);
  const double h = 2.0 / (s + t);
  const double w = y * SafeSqrt(h + r) / h - (t - s) * (r + 5.0 / 6.0 - 2.0 / SafePow(3.0, h));
  const double e =
      SafeExp(std::fmin(std::fmax(2.0 * w, -kStartExponentLimit), kStartExponentLimit));
  // The two starting points and their complements, each formed as its own quotient.
  const double x0 = a / (a + b * e);
  const double y0 = b * e / (a + b * e);
  const double x1 = a == b ? a / (a + (b + 1.0) * e) : (a + 1.0) / (a + (b + 1.0) * e + 1.0);
  const double y1 =
      a == b ? (b + 1.0) * e / (a + (b + 1.0) * e) : (b + 1.0) * e / (a + (b + 1.0) * e + 1.0);
  if (p <= 0.5) {
    const SearchResult found = LowerTailQuantile(p, a, b, x0, x1);
    if (!found.met) return RejectArguments("BetaQuantile");  // ours
    *complement = 1.0 - found.x;
    return found.x;
  }
  const SearchResult found = LowerTailQuantile(1.0 - p, b, a, y0, y1);
  if (!found.met) return RejectArguments("BetaQuantile");  // ours
  *complement = found.x;
  return 1.0 - found.x;
}
