#include "stats/noncentral_t.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/gamma_tails.h"
#include "stats/noncentral_t_tail.h"
#include "stats/normal.h"
#include "stats/poisson_mixture.h"

namespace {

// Where the tail on the far side of 0 from delta, formed by the series as a difference of sums
// near 1/2, is below this, it is taken from NoncentralTFarTail instead.
constexpr double kDifferenceTrusted = 1.0e-3;

// Whether Pr(T <= t) (lowerTail) or Pr(T > t) is below the smallest double, for t > 0: with
// T = (Z + delta)/S, Pr(T <= t) <= Pr(Z <= t s0 - delta) + Pr(S >= s0) for s0 = (delta - 40)/t,
// and Pr(T > t) <= Pr(Z > t s0 - delta) + Pr(S <= s0) for s0 = (delta + 40)/t, where the normal
// term is below 1e-349 and the chi scale's term is the incomplete gamma function's tail at
// df s0^2/2.
bool TailBelowDoubles(double t, double df, double delta, bool lowerTail) {
  constexpr double kNormalBeyond = 40.0;
  const double s0 = (delta + (lowerTail ? -kNormalBeyond : kNormalBeyond)) / t;
  if (!(s0 > 0.0 && s0 < HUGE_VAL)) return false;
  double below;
  double above;
  if (!GammaTails(df / 2.0, df / 2.0 * s0 * s0, &below, &above)) return false;
  return (lowerTail ? above : below) == 0.0;
}

// Both tails for t >= 0 (+infinity allowed): with x = t^2/(t^2 + df), mu = delta^2/2,
// p_j = e^-mu mu^j / j! and q_j = sign(delta) e^-mu mu^(j + 1/2) / Gamma(j + 3/2),
//   Pr(T <= t) = Phi(-delta) + (1/2) sum_j [p_j I_x(j + 1/2, df/2) + q_j I_x(j + 1, df/2)],
//   Pr(T > t) = (1/2) sum_j [p_j (1 - I_x(j + 1/2, df/2)) + q_j (1 - I_x(j + 1, df/2))],
// the second since (1/2) sum_j (p_j + |q_j|) = Phi(|delta|). For delta >= 0 both are sums of
// positive terms; for delta < 0 the q_j terms are subtracted.
bool TailsFromZero(double t, double df, double delta, double* lower, double* upper) {
  if (t == HUGE_VAL) {
    *lower = 1.0;
    *upper = 0.0;
    return true;
  }
  if (t == 0.0) {  // Pr(T <= 0) = Pr(Z <= -delta)
    *lower = NormalUpperTail(delta);
    *upper = NormalUpperTail(-delta);
    return true;
  }
  const double r = (t / df) * t;  // t^2/df
  BetaPoint point;
  if (r >= 1e-300 && r <= 1e300) {
    const double logOnePlus = std::log1p(r);
    const double logX = r > 1.0 ? -std::log1p(1.0 / r) : std::log(r) - logOnePlus;
    point = {r / (1.0 + r), 1.0 / (1.0 + r), logX, -logOnePlus};
  } else if (t == 0.0) {
    point = {0.0, 1.0, -HUGE_VAL, 0.0};
  } else {
    const BetaPoint mirrored = BetaPointOfRatio(2.0 * std::log(t) - std::log(df));
    point = {mirrored.y, mirrored.x, mirrored.logY, mirrored.logX};
  }
  const double mu = delta * delta / 2.0;
  MixtureSums even;
  MixtureSums odd;
  if (!PoissonMixture(point, mu, 0.0, 0.5, df / 2.0, &even) ||
      !PoissonMixture(point, mu, 0.5, 1.0, df / 2.0, &odd)) {
    // ours: a tail so far out under a large noncentrality that its terms run out is below the
    // smallest double where the bound says so
    if (TailBelowDoubles(t, df, delta, true)) {
      *lower = 0.0;
      *upper = 1.0;
      return true;
    }
    if (TailBelowDoubles(t, df, delta, false)) {
      *lower = 1.0;
      *upper = 0.0;
      return true;
    }
    return false;
  }
  const double below = NormalUpperTail(delta);  // Phi(-delta)
  if (delta >= 0.0) {
    *lower = below + 0.5 * (even.lower + odd.lower);
    *upper = 0.5 * (even.upper + odd.upper);
  } else {
    *upper = 0.5 * (even.upper - odd.upper);
    // ours: a difference below kDifferenceTrusted has lost more than 1e-13 of itself to the
    // rounding of the sums; the integral forms it directly
    if (*upper < kDifferenceTrusted) *upper = NoncentralTFarTail(t, df, -delta);
    *lower = 1.0 - *upper;
  }
  if (*lower > 1.0) *lower = 1.0;
  if (*upper > 1.0) *upper = 1.0;
  // ours: sums that are no number are refused, never returned
  return *lower >= 0.0 && *upper >= 0.0;
}

// Both tails at any t, by Pr(T <= t; delta) = Pr(T >= -t; -delta) for t < 0.
bool Tails(double t, double df, double delta, double* lower, double* upper) {
  if (t >= 0.0) return TailsFromZero(t, df, delta, lower, upper);
  return TailsFromZero(-t, df, -delta, upper, lower);
}

bool Admissible(double t, double df, double delta) {
  return !IsNan(t) && IsPositiveFinite(df) && delta * delta <= 1.7976931348623157e308;
}

}  // namespace

// Noncentral t distribution function.
// Source: Lenth, R. V. (1989), Algorithm AS 243: Cumulative distribution function of the
// non-central t distribution, Applied Statistics 38, 185-189: for t >= 0,
// Pr(T <= t) = Phi(-delta) + (1/2) sum_j [p_j I_x(j + 1/2, df/2) + q_j I_x(j + 1, df/2)] with
// x = t^2/(t^2 + df), p_j the Poisson weights of mean delta^2/2 and q_j the same at j + 1/2 times
// the sign of delta; for t < 0, 1 - Pr(T <= -t) with -delta.
// Changes: the two series are summed from their largest weights outward in both directions
// (Benton and Krishnamoorthy 2003, poisson_mixture.cpp) instead of forward from j = 0, so that a
// large delta neither underflows e^(-delta^2/2) (AS 243 fails beyond delta of about 37) nor needs
// a thousand terms before the ones that count; each series ends where its remaining Poisson
// weight cannot change it instead of at AS 243's error bound 1e-12 and 1000 terms; the incomplete
// beta values come from BetaTails with x and 1 - x formed apart. The upper tail is the sum of the
// complements, so that for t and delta of one sign both tails are sums of positive terms and
// keep their digits; where the signs differ the smaller tail, a difference of such sums, is
// taken from a quadrature of positive terms once it is below 1e-3 (noncentral_t_tail.cpp), so
// that it keeps its relative digits too. At t = 0 both tails are the normal's.
// Accuracy: relative 1e-9 in either tail, the bound the accuracy test holds both routines to
// over the reference table (40-digit values from make_reference_tables.py, t and delta of both
// signs, df from 0.1 to 1e10, delta to 1e5); statmod eval --list gives the worst errors measured.
// Domain: every t (0 and 1 at -+infinity), df > 0 finite, |delta| <= 1e5 as stated; NaNs and
// other arguments are refused, and so are noncentralities whose series would need more than
// kMixtureMostTerms terms each way (delta beyond about 1.4e5).
double NoncentralTCdf(double t, double df, double delta) {
  if (!Admissible(t, df, delta)) return RejectArguments("NoncentralTCdf");
  double lower;
  double upper;
  if (!Tails(t, df, delta, &lower, &upper)) return RejectArguments("NoncentralTCdf");
  return lower;
}

// Noncentral t upper tail, Pr(T > t), from the same series. Domain as NoncentralTCdf's.
double NoncentralTUpperTail(double t, double df, double delta) {
  if (!Admissible(t, df, delta)) return RejectArguments("NoncentralTUpperTail");
  double lower;
  double upper;
  if (!Tails(t, df, delta, &lower, &upper)) return RejectArguments("NoncentralTUpperTail");
  return upper;
}
