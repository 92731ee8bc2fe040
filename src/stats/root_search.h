// The search shared by ChiSquareQuantile and BetaQuantile: regula falsi on a residual that
// falls as x grows, with the Illinois modification.
#pragma once

#include <cmath>

// A point for the next round when the secant's point leaves the open interval (lower, upper),
// or is not a number because the two residuals are equal: the middle of a bracketing pair;
// otherwise a point beyond both ends on the side where the residuals say the root lies.
inline double FallbackPoint(double x0, double f0, double x1, double f1, double lower,
                            double upper) {
  double x;
  const double low = x0 < x1 ? x0 : x1;
  const double high = x0 < x1 ? x1 : x0;
  if (f0 * f1 < 0.0) {
    x = 0.5 * (x0 + x1);
  } else if (f0 > 0.0 || f1 > 0.0) {
    if (upper < HUGE_VAL) {
      x = 0.5 * (high + upper);
    } else {
      x = high > 0.0 ? 2.0 * high : 1.0;
    }
  } else {
    x = 0.5 * (low + lower);
  }
  // Halving next to an end of the interval can round onto it; stay strictly inside.
  if (!(x < upper)) x = std::nextafter(upper, lower);
  if (!(x > lower)) x = std::nextafter(lower, upper);
  return x;
}

// Searches for the x in (lower, upper) where residual(x) = 0, starting from (x0, f0) and
// (x1, f1): each round takes the secant's point x through the two pairs, stops if it moved less
// than stepTolerance from the previous new point, evaluates f = residual(x), replaces the pair
// whose residual has the sign of f (so that a bracket, once found, is kept) and stops if
// |f| <= residualTolerance; at most maxPoints new points. Returns the last point taken.
//
// Source: the method of false position with the Illinois modification (Dowell and Jarratt
// 1971, BIT 11): when the same end is kept twice in a row its residual is halved, which keeps
// the method from creeping along one side of a convex residual, where plain false position
// moved 1e-11 a round and used up its points far from the root.
template <typename Residual>
double RegulaFalsiSearch(Residual residual, double x0, double f0, double x1, double f1,
                         double lower, double upper, int maxPoints, double stepTolerance,
                         double residualTolerance) {
  double result = x0;
  double last = x0;
  int replaced = 0;  // the pair replaced last: 0 none yet, 1 the first, 2 the second
  for (int point = 0; point < maxPoints; ++point) {
    double x = x1 - f1 / ((f0 - f1) / (x0 - x1));
    if (!(x > lower && x < upper)) x = FallbackPoint(x0, f0, x1, f1, lower, upper);
    result = x;
    if (std::fabs(last - x) < stepTolerance) break;
    const double f = residual(x);
    const bool bracketing = f0 * f1 < 0.0;
    if (f * f0 > 0.0) {
      x0 = x;
      f0 = f;
      if (replaced == 1 && bracketing) f1 *= 0.5;
      replaced = 1;
    } else {
      x1 = x;
      f1 = f;
      if (replaced == 2 && bracketing) f0 *= 0.5;
      replaced = 2;
    }
    last = x;
    if (std::fabs(f) <= residualTolerance) break;
  }
  return result;
}
