#include "stats/f_upper_tail.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/beta_tails.h"

// The point w = b/(b + a f), 1 - w = a f/(b + a f) of the incomplete beta for r = a f/b: from r
// itself, rounded once or twice, wherever it is an ordinary double, otherwise from its logarithm
// ln a + ln f - ln b (an r beyond the doubles, as for f near DBL_MAX, or below them, where w had
// been taken as 1 and 1 - w as 0).
BetaPoint FPoint(double f, double a, double b) {
  const double product = a * f;
  const double r = product < HUGE_VAL ? product / b : a * (f / b);
  if (r >= 1e-300 && r <= 1e300) {
    const double logOnePlus = std::log1p(r);
    const double logY = r > 1.0 ? -std::log1p(1.0 / r) : std::log(r) - logOnePlus;
    return {1.0 / (1.0 + r), r / (1.0 + r), -logOnePlus, logY};
  }
  return BetaPointOfRatio(std::log(a) + std::log(f) - std::log(b));
}

bool FTails(double f, double a, double b, double* lower, double* upper) {
  if (f <= 0.0) {
    *lower = 0.0;
    *upper = 1.0;
    return true;
  }
  if (f == HUGE_VAL) {
    *lower = 1.0;
    *upper = 0.0;
    return true;
  }
  // Pr(F > f) = I_w(b/2, a/2) and Pr(F <= f) = I_(1-w)(a/2, b/2).
  return BetaTails(FPoint(f, a, b), b / 2.0, a / 2.0, upper, lower);
}

// F upper tail.
// Source: Pr(F(a, b) > f) = I_w(b/2, a/2) with w = b/(b + a f) (Abramowitz and Stegun 26.6.2),
// the incomplete beta function by its continued fraction (26.5.8), evaluated by the modified
// Lentz method as in Numerical Recipes' betacf, on the side of the mean where the tail it sums
// is the smaller one, and for b in the millions beside a small a the leading terms of DiDonato
// and Morris's expansion (BGRAT), all in beta_tails.cpp.
// Changes: w and 1 - w are formed as b/(b + a f) and a f/(b + a f) and their logarithms with
// log1p (from ln a + ln f - ln b where a f/b leaves the doubles); x^a y^b / B(a, b) as
// DiDonato and Morris's BRCOMP forms it for large a and b, a sum of two non-negative
// deviances instead of the difference of numbers the size of a + b (which had cost a relative
// 1.4e-4 where both degrees of freedom exceed 1e7); a small tail is formed directly, never as 1
// minus a number near 1.
// Accuracy: relative 3e-9 in either tail, degrees of freedom from 0.05 to 1e10 (the bound the
// accuracy test holds it to over the reference rows; statmod eval --list gives the worst errors
// measured). Domain: a, b > 0 finite; 1.0 for f <= 0, 0.0 for f = +infinity; NaNs, and arguments
// that the fraction does not resolve within kBetaTailMostTerms terms, are refused.
double FUpperTail(double f, double a, double b) {
  if (IsNan(f) || !IsPositiveFinite(a) || !IsPositiveFinite(b)) {
    return RejectArguments("FUpperTail");
  }
  double lower;
  double upper;
  if (!FTails(f, a, b, &lower, &upper)) return RejectArguments("FUpperTail");
  return upper;
}
