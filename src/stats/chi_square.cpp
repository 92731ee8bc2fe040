#include "stats/chi_square.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/gamma.h"
#include "stats/normal.h"
#include "stats/root_search.h"
#include "stats/safe_math.h"

namespace {

// Most new points of the quantile search.
constexpr int kChiSquareQuantilePoints = 60;

constexpr double kLog2 = 0.69314718055994530941723212145818;

// A term below this fraction of the sum so far cannot change the sum.
constexpr double kNegligibleTerm = 1.0e-17;

// From this argument on, Gamma's value from the Stirling series is exact to rounding (the first
// omitted term, 1/(1188 (x - 1)^9), is below 4e-16), so that a term of the sums may be formed
// from its neighbour by their exact ratio instead of by its own LogGamma.
constexpr double kExactGammaFrom = 25.0;

// The sum of m^j e^-m / Gamma(j + 1) over j = highest, highest - 1, ..., down to lowest, each term
// formed as exp(j ln m - m - LogGamma(j + 1)), or from its neighbour where both Gamma arguments
// are at least kExactGammaFrom. The logarithms of the terms are concave in j with their top near
// j = m, so the sum starts at the largest term and goes outward in both directions until a term,
// already falling, cannot change it.
double UpperTailSum(double m, double logM, double highest, double lowest) {
  auto term = [m, logM](double j) { return SafeExp(j * logM - m - LogGamma(j + 1.0)); };
  double top = highest;
  if (m < highest) top = highest - std::ceil(highest - m);
  if (top < lowest) top = lowest;
  const double topTerm = term(top);
  double sum = topTerm;
  double previous = topTerm;
  for (double j = top - 1.0; j >= lowest; j -= 1.0) {
    // m^j e^-m / Gamma(j + 1) = (the term at j + 1) (j + 1) / m
    // The ratio is formed apart from the running term, so that its division is not in the chain
    // of multiplications that one term waits on the next.
    const double t = j + 1.0 >= kExactGammaFrom ? previous * ((j + 1.0) / m) : term(j);
    sum += t;
    if (t <= previous && t <= kNegligibleTerm * sum) break;
    previous = t;
  }
  previous = topTerm;
  for (double j = top + 1.0; j <= highest; j += 1.0) {
    // m^j e^-m / Gamma(j + 1) = (the term at j - 1) m / j
    const double t = j >= kExactGammaFrom ? previous * (m / j) : term(j);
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

}  // namespace

// Chi-square distribution function.
// Source: for even df the finite Poisson sum of the upper tail, 1 - e^-m sum_{i=1..h} m^(i-1) /
// Gamma(i) with h = df/2 and m = x/2; for other df and m >= kChiSquareAsymptoticM the same sum
// continued as the asymptotic series of the upper incomplete gamma function (Abramowitz and
// Stegun 6.5.32), the terms m^(h-i)/Gamma(h-i+1) for i = 1..ceil(h + kChiSquareAsymptoticM),
// the last one halved; below it the lower series e^-m sum_i m^(h+i-1)/Gamma(h+i) (6.5.29) up to
// the term in m^kChiSquareSeriesLength, the last term enlarged for the rest; from
// kChiSquareNormalDf degrees of freedom on the Wilson-Hilferty approximation (Wilson and
// Hilferty 1931) through NormalCdf.
// Changes: in the upper-tail sums the factor e^-m is folded into each term's exponent,
// m^j e^-m / Gamma(j + 1) = exp(j ln m - m - LogGamma(j + 1)), so that no power overflows and
// e^-m needs no floor (holding it at e^-500 beyond m = 500, and the powers' overflow, made the
// tail grow with x for df above 100 or so: ChiSquareCdf(1e6, 100) came out 0), and likewise in
// the lower series; the terms of the upper sums are added outward from the largest one and end
// where they no longer change the sum (their logarithms are concave in i), and the lower series
// ends once its terms, falling by half or more, no longer change it, so that the cost is of the
// order of sqrt(m) terms instead of df/2 or kChiSquareSeriesLength; from Gamma's argument 25 on,
// where the Stirling series is exact to rounding, a term is formed from its neighbour by their
// ratio instead of by its own LogGamma.
// Accuracy: that of Gamma and LogGamma at the terms' arguments, in absolute terms about 4e-6 for
// df = 1 and 3 (Gamma(2.5) from the Stirling series), 3e-7 for even df (Gamma(3)), falling with
// df; the Wilson-Hilferty branch errs by about 1e-2/df plus NormalCdf's 7.5e-8.
// Domain: 0.0 for x <= 0, 1.0 at x = +infinity; df > 0 (not necessarily integral); NaNs and
// df <= 0 are refused.
double ChiSquareCdf(double x, double df) {
  if (IsNan(x) || IsNan(df)) return RejectArguments("ChiSquareCdf");  // ours
  if (x <= 0.0) return 0.0;
  if (!IsPositive(df)) return RejectArguments("ChiSquareCdf");  // ours
  if (x == HUGE_VAL) return 1.0;                                // ours
  if (df >= kChiSquareNormalDf) {
    const double z = SafeSqrt(4.5 * df) * (SafePow(x / df, 1.0 / 3.0) - (1.0 - 1.0 / (4.5 * df)));
    return NormalCdf(z);
  }
  const double h = df / 2.0;
  const double m = x / 2.0;
  // ours: ln(x/2) from x, since x/2 rounds to 0 for the smallest subnormal x
  const double logM = SafeLog(x) - kLog2;
  const bool even = h == std::floor(h);
  double result;
  if (even || m >= kChiSquareAsymptoticM) {
    // Upper tail: the terms m^j e^-m / Gamma(j + 1) for j = h - 1, h - 2, ... while j > -1.
    const double lowest = even ? 0.0 : h - std::ceil(h);
    double tail = UpperTailSum(m, logM, h - 1.0, lowest);
    if (!even) {
      // The asymptotic terms, where Gamma's argument is 0 or below: alternating and falling in
      // size (m >= kChiSquareAsymptoticM), so they are skipped when the first cannot count.
      const double last = std::ceil(h + kChiSquareAsymptoticM);
      const double e = SafeExp(-m);
      const double first = std::ceil(h) + 1.0;
      if (e != 0.0 &&
          std::fabs(e * SafePow(m, h - first) / Gamma(h - first + 1.0)) > kNegligibleTerm * tail) {
        for (double i = first; i <= last; i += 1.0) {
          double term = e * SafePow(m, h - i) / Gamma(h - i + 1.0);
          if (i == last) term *= 0.5;
          tail += term;
        }
      }
    }
    result = 1.0 - tail;
  } else {
    double r = std::ceil(kChiSquareSeriesLength - h);
    if (r < 1.0) r = 1.0;
    result = 0.0;
    double term = 0.0;
    for (double i = 1.0; i <= r; i += 1.0) {
      // m^(h+i-1) e^-m / Gamma(h + i), from the previous term where Gamma is exact
      term = i > 1.0 && h + i - 1.0 >= kExactGammaFrom
                 ? term * (m / (h + i - 1.0))
                 : SafeExp((h + i - 1.0) * logM - m - LogGamma(h + i));
      if (i == r) term *= 1.0 + 1.0 / (2.0 * ((r + h) / m - 1.0));
      result += term;
      // Past m the terms fall at least by half each: one below the sum's last bit ends it.
      if (m <= 0.5 * (h + i) && term <= kNegligibleTerm * result) break;
    }
  }
  if (result > 1.0) result = 1.0;  // ours: the terms' Gamma errors can carry the series past 1
  return result > 0.0 ? result : 0.0;
}

// Chi-square quantile.
// Source: the Wilson-Hilferty inverse (Wilson and Hilferty 1931) at df and df + 1 (or more, until
// positive) as two starting points, then the method of false position on ChiSquareCdf; from
// kChiSquareNormalDf degrees of freedom on the Wilson-Hilferty inverse alone.
// Changes: the search uses the Illinois modification and steps back inside (0, infinity) where a
// secant point would leave it (see root_search.h); p >= 1 is refused.
// Accuracy: the search stops when a step is below p tau (tau = 1e-10 for df <= 3 and
// p <= kChiSquareTightP, else 1e-6) or the residual below kChiSquareResidualTol, after at most 60
// new points; the point is then as accurate as ChiSquareCdf allows (its error divided by the
// density). Tested for df >= 1 and 1e-6 <= p <= 1 - 1e-6.
// Domain: 0.0 for p <= 0; p < 1 and df > 0; NaNs and other arguments are refused.
double ChiSquareQuantile(double p, double df) {
  if (IsNan(p) || IsNan(df)) return RejectArguments("ChiSquareQuantile");  // ours
  if (p <= 0.0) return 0.0;
  if (p >= 1.0 || !IsPositive(df)) return RejectArguments("ChiSquareQuantile");  // ours
  const double z = -NormalQuantile(p);
  double x0 = WilsonHilfertyQuantile(z, df);
  if (df >= kChiSquareNormalDf) return x0;
  double x1 = WilsonHilfertyQuantile(z, df + 1.0);
  for (double counter = df + 2.0; x1 <= 0.0 && counter <= kChiSquareSearchDfCap; counter += 1.0) {
    x1 = WilsonHilfertyQuantile(z, counter + 1.0);
  }
  if (x0 < 0.0) x0 = 0.0;
  double f0 = p - ChiSquareCdf(x0, df);
  double f1 = p - ChiSquareCdf(x1, df);
  const double tolerance = (df <= 3.0 && p <= kChiSquareTightP) ? 1.0e-10 : 1.0e-6;
  const double result =
      RegulaFalsiSearch([p, df](double x) { return p - ChiSquareCdf(x, df); }, x0, f0, x1, f1, 0.0,
                        HUGE_VAL, kChiSquareQuantilePoints, p * tolerance, kChiSquareResidualTol);
  return result > 0.0 ? result : 0.0;
}
