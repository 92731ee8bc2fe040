#include "stats/beta_quantile.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/incomplete_beta.h"
#include "stats/normal.h"
#include "stats/root_search.h"
#include "stats/safe_math.h"

namespace {

// Most new points of the secant search.
constexpr int kBetaQuantilePoints = 30;

}  // namespace

// Inverse of the regularised incomplete beta function.
// Source: the starting value of Cran, Martin and Thomas (1977), Applied Statistics algorithm
// AS 109 (replacing Majumder and Bhattacharjee's AS 64): with y the upper normal deviate of p,
// r = (y^2 - 3)/6, s = 1/(2a - 1), t = 1/(2b - 1) and h = 2/(s + t),
// w = y sqrt(h + r)/h - (t - s)(r + 5/6 - 2/(3h)) and x0 = a/(a + b e^(2w)); then a secant
// search on IncompleteBeta from x0 and a second point x1 made from the same w.
// Changes: s and t are at most 2 (2a - 1 and 2b - 1 are taken as at least 1/2), so that the one
// starting formula serves every a and b where AS 109 switches to another one below 1; the last
// divisor is 3^h instead of 3h (only the starting value moves; the search corrects it); the
// search replaces AS 109's Newton steps and keeps the pair whose residuals differ in sign
// (regula falsi).
// Accuracy: the search stops when a step or the residual p - I_x(a, b) falls below
// kTinyValue, after at most 30 new points; the point is then as accurate as IncompleteBeta
// allows (its error divided by the density).
// Domain: 0.0 for p <= 0 and 1.0 for p >= 1; otherwise a > 0 and b > 0 finite; NaNs are
// refused. The result is at least kTinyValue.
double BetaQuantile(double p, double a, double b) {
  if (IsNan(p)) return RejectArguments("BetaQuantile");  // ours
  if (p >= 1.0) return 1.0;
  if (p <= 0.0) return 0.0;
  if (!IsPositiveFinite(a) || !IsPositiveFinite(b)) return RejectArguments("BetaQuantile");
  const double y = NormalQuantile(1.0 - p);
  const double r = (y * y - 3.0) / 6.0;
  const double t = 1.0 / std::fmax(0.5, 2.0 * b - 1.0);
  const double s = 1.0 / std::fmax(0.5, 2.0 * a - 1.0);
  const double h = 2.0 / (s + t);
  const double w = y * SafeSqrt(h + r) / h - (t - s) * (r + 5.0 / 6.0 - 2.0 / SafePow(3.0, h));
  double x0 = a / (a + b * SafeExp(2.0 * w));
  double x1 = a == b ? a / (a + (b + 1.0) * std::exp(2.0 * w))
                     : (a + 1.0) / (a + (b + 1.0) * std::exp(2.0 * w) + 1.0);
  double f0 = p - IncompleteBeta(x0, a, b);
  double f1 = p - IncompleteBeta(x1, a, b);
  // A start whose two points coincide is kept only when it already meets the residual test: at a
  // quantile near 0 a poor start can put both points within kTinyValue of each other and far
  // from the root.
  if (std::fabs(x0 - x1) < kTinyValue && std::fabs(f0) <= kTinyValue) {
    return x0 > kTinyValue ? x0 : kTinyValue;
  }
  const double result =
      RegulaFalsiSearch([p, a, b](double x) { return p - IncompleteBeta(x, a, b); }, x0, f0, x1, f1,
                        0.0, 1.0, kBetaQuantilePoints, kTinyValue, kTinyValue);
  return result > kTinyValue ? result : kTinyValue;
}
