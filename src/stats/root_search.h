// The search shared by the quantiles that invert a distribution function of the library
// (ChiSquareQuantile, BetaQuantile and, outside its tuned range, StudentizedRangeQuantile).
#pragma once

#include <cmath>

// Residual (relative, in the tail the quantile is taken in) at or below which a search has met
// its aim.
inline constexpr double kSearchTolerance = 1.0e-10;

// Absolute rounding of a probability formed as 1 minus a sum near 1 (two ulps of 1), before the
// rounding of the sum's own terms. Where the probability a search aims at is formed that way, a
// residual within that rounding is as good as the function can tell; where the rounding is more
// than kSearchUnresolved of the aim, the function cannot tell the root and the search reports
// that it was not met.
inline constexpr double kComplementRounding = 4.4e-16;
inline constexpr double kSearchUnresolved = 1.0e-3;

// A search's result: its point, and whether the point met the tolerance.
struct SearchResult {
  double x;
  bool met;
};

// The middle of a bracket (a, b): geometric where 0 < a and b > 2a (so that a root near 0 is
// reached in the number of halvings of its exponent rather than of its value), b 2^-64 where
// a = 0, else arithmetic.
inline double BracketMiddle(double a, double b) {
  if (a > 0.0 && b > 2.0 * a) return std::sqrt(a) * std::sqrt(b);
  if (a == 0.0 && b > 0.0 && b * 0x1p-64 > 0.0) return b * 0x1p-64;
  return a + 0.5 * (b - a);
}

// Searches for the x in [lower, upper] where residual(x) = 0, residual rising with x, from the
// starting points x0 and x1, with at most maxPoints evaluations.
//
// Source: the method of false position with the Illinois modification (Dowell and Jarratt 1971,
// BIT 11: when the same end is kept twice in a row its residual is halved), safeguarded as in
// Brent's method: a root not yet bracketed is bracketed first by steps away from the start
// whose size is squared each time (toward an end of the interval, its distance from that end is
// divided likewise); inside a bracket a round whose point falls outside it, or two rounds that
// did not halve it, give way to a bisection. Ends, met, when |residual| <= tolerance or when the
// bracket is two neighbouring doubles (the root to the resolution of doubles: the one with the
// smaller residual); not met when the points are used up or the root lies beyond an end of the
// interval. The residual's own rounding is the caller's to judge.
template <typename Residual>
SearchResult BracketedSearch(Residual residual, double x0, double x1, double lower, double upper,
                             int maxPoints, double tolerance) {
  x0 = std::fmin(std::fmax(x0, lower), upper);
  x1 = std::fmin(std::fmax(x1, lower), upper);
  double f0 = residual(x0);
  int points = 1;
  if (std::fabs(f0) <= tolerance) return {x0, true};
  double f1 = f0;
  if (x1 != x0) {
    f1 = residual(x1);
    ++points;
    if (std::fabs(f1) <= tolerance) return {x1, true};
  }
  double a = x0 < x1 ? x0 : x1;
  double fa = x0 < x1 ? f0 : f1;
  double b = x0 < x1 ? x1 : x0;
  double fb = x0 < x1 ? f1 : f0;

  // Bracketing: a rising residual is below 0 left of the root and above it right of it.
  double factor = 2.0;
  while (!(fa <= 0.0 && fb >= 0.0)) {
    if (!(fa == fa && fb == fb) || points >= maxPoints) return {fa < 0.0 ? b : a, false};
    double x;
    if (fb < 0.0) {  // the root lies above b
      if (b >= upper) return {b, false};
      if (upper == HUGE_VAL) {
        x = b > 0.0 ? b * factor : (b < 0.0 ? b / factor : 1.0);
        if (!(x <= 1.7976931348623157e308)) x = upper;
      } else {
        x = upper - (upper - b) / factor;
      }
      a = b;
      fa = fb;
      b = x;
      fb = residual(b);
      if (std::fabs(fb) <= tolerance) return {b, true};
    } else {  // the root lies below a
      if (a <= lower) return {a, false};
      x = lower == -HUGE_VAL ? (a < 0.0 ? a * factor : (a > 0.0 ? a / factor : -1.0))
                             : lower + (a - lower) / factor;
      if (!(x > lower)) x = lower;
      b = a;
      fb = fa;
      a = x;
      fa = residual(a);
      if (std::fabs(fa) <= tolerance) return {a, true};
    }
    ++points;
    if (factor < 1e150) factor *= factor;
  }

  // Narrowing.
  int kept = 0;  // the end kept last: 0 none yet, 1 a, 2 b
  double widthBefore = HUGE_VAL;
  bool bisect = false;
  while (points < maxPoints) {
    if (std::nextafter(a, b) == b) return {std::fabs(fa) <= std::fabs(fb) ? a : b, true};
    double x = a - fa * ((b - a) / (fb - fa));
    if (bisect || !(x > a && x < b)) x = BracketMiddle(a, b);
    if (!(x > a && x < b)) x = a + 0.5 * (b - a);
    if (!(x > a && x < b)) x = std::nextafter(a, b);
    const double f = residual(x);
    ++points;
    if (std::fabs(f) <= tolerance) return {x, true};
    if (!(f == f)) return {x, false};
    const double width = b - a;
    if (f < 0.0) {
      a = x;
      fa = f;
      if (kept == 2) fb *= 0.5;
      kept = 2;
    } else {
      b = x;
      fb = f;
      if (kept == 1) fa *= 0.5;
      kept = 1;
    }
    // Two rounds that did not halve the bracket: bisect next.
    bisect = b - a > 0.5 * widthBefore;
    widthBefore = width;
  }
  const bool aBetter = std::fabs(fa) <= std::fabs(fb);
  return {aBetter ? a : b, std::fabs(aBetter ? fa : fb) <= tolerance};
}
