// Pieces of Stirling's series that the tail routines share: the correction of ln Gamma beyond its
// leading terms, x - ln(1 + x) without cancellation, and Loader's deviance. Each keeps its digits
// where the terms it stands for (ln Gamma of numbers in the billions, ln of a ratio near 1) would
// cancel.
#pragma once

#include <cmath>

// From this argument on, StirlingCorrection is exact to rounding.
inline constexpr double kStirlingCorrectionFrom = 10.0;
inline constexpr double kHalfLogTwoPi = 0.91893853320467274178032973640562;
inline constexpr double kLogTwoPi = 1.8378770664093454835606594728112;

// ln Gamma(z) - ((z - 1/2) ln z - z + ln(2 pi)/2) for z >= kStirlingCorrectionFrom:
// 1/(12 z) - 1/(360 z^3) + 1/(1260 z^5) - 1/(1680 z^7) + 1/(1188 z^9), whose next term is below
// 1e-14 of the sum there (Abramowitz and Stegun 6.1.41).
inline double StirlingCorrection(double z) {
  const double r = 1.0 / z;
  const double r2 = r * r;
  return r * (1.0 / 12.0 -
              r2 * (1.0 / 360.0 - r2 * (1.0 / 1260.0 - r2 * (1.0 / 1680.0 - r2 / 1188.0))));
}

// e - ln(1 + e) for e > -1, which is e^2/2 - e^3/3 + ... near 0. With t = e/(2 + e),
// ln(1 + e) = 2 (t + t^3/3 + t^5/5 + ...) and e - 2t = t e, so that e - ln(1 + e) =
// t e - 2 t^3 (1/3 + t^2/5 + t^4/7 + ...), a sum without cancellation whose terms fall by t^2
// (at most 1/25 for |e| <= 1/2); farther out the difference itself loses nothing.
inline double LogOnePlusMinus(double e) {
  if (!(std::fabs(e) <= 0.5)) return e - std::log1p(e);
  const double t = e / (2.0 + e);
  const double t2 = t * t;
  double sum = 0.0;
  double power = 1.0;
  for (int k = 0; k < 30; ++k) {
    const double term = power / (2 * k + 3);
    sum += term;
    if (term <= 1e-17 * sum) break;
    power *= t2;
  }
  return t * e - 2.0 * t * t2 * sum;
}

// Loader's deviance x ln(x/m) + m - x >= 0 for x >= 0, m > 0 (Loader 2000, Fast and accurate
// computation of binomial probabilities), without the cancellation of its three terms, each
// the size of m, near x = m: with x = m (1 + e), m ((1 + e) ln(1 + e) - e) =
// m (e^2 - (1 + e)(e - ln(1 + e))).
inline double LoaderDeviance(double x, double m) {
  const double e = (x - m) / m;
  if (std::fabs(e) <= 0.5) return m * (e * e - (1.0 + e) * LogOnePlusMinus(e));
  return x > 0.0 ? x * std::log(x / m) + m - x : m;
}
