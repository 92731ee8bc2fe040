#include "stats/beta_quantile.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/beta_tails.h"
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

// The root of I_x(a, b) = p searched in the smaller of x and y = 1 - x, so that the variable
// searched keeps its digits where the quantile lies near 0 or near 1, on the residual relative
// to the tail p lies in (the lower one below p = 1/2, the upper one above it, where 1 - p is
// exact), so that a p near 0 or 1 keeps its digits too. The lower tail in x is IncompleteBeta's
// (it forms a value below 1/2 directly on either side of x = 1/2); the others come from
// BetaTails at a point whose small coordinate is the searched one itself.
class TailSearch {
 public:
  TailSearch(double p, double a, double b, bool searchY)
      : a_(a), b_(b), searchY_(searchY), upper_(p > 0.5), aim_(p > 0.5 ? 1.0 - p : p) {}

  // The residual, rising with the searched variable.
  double operator()(double v) const {
    double lower;
    double upper;
    const BetaPoint point =
        searchY_ ? BetaPoint{1.0 - v, v, std::log1p(-v), std::log(v)} : BetaPointOf(v);
    if (v <= 0.0 || v >= 1.0) {
      // the ends: the lower tail is 0 at x = 0 and 1 at x = 1
      const bool atZeroX = searchY_ ? v >= 1.0 : v <= 0.0;
      lower = atZeroX ? 0.0 : 1.0;
      upper = 1.0 - lower;
    } else if (!BetaTails(point, a_, b_, &lower, &upper)) {
      return std::nan("");  // ends the search unmet
    }
    const double tail = upper_ ? upper : lower;
    // the lower tail rises with x and falls with y; the upper one the other way
    const bool rising = searchY_ == upper_;
    return rising ? (tail - aim_) / aim_ : (aim_ - tail) / aim_;
  }

 private:
  double a_;
  double b_;
  bool searchY_;
  bool upper_;
  double aim_;
};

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
// then as accurate as the tails allow (their error divided by the density): relative 1e-7, the
// bound the accuracy test holds it to over the reference rows (statmod eval --list gives the
// worst errors measured).
// Domain: 0.0 for p <= 0 and 1.0 for p >= 1; otherwise a > 0 and b > 0 finite, not both above
// 1e14 (where BetaTails refuses); NaNs are refused.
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
  if (!IsPositiveFinite(a) || !IsPositiveFinite(b)) return RejectArguments("BetaQuantile");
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
  // ours: the search runs in y wherever the start lies above 1/2
  const bool searchY = x0 > 0.5;
  const SearchResult found =
      BracketedSearch(TailSearch(p, a, b, searchY), searchY ? y0 : x0, searchY ? y1 : x1, 0.0, 1.0,
                      kBetaQuantilePoints, kSearchTolerance);
  if (!found.met) return RejectArguments("BetaQuantile");  // ours
  if (searchY) {
    *complement = found.x;
    return 1.0 - found.x;
  }
  *complement = 1.0 - found.x;
  return found.x;
}
