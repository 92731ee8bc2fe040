// The 32-point Gauss-Legendre rule on [-1, 1], shared by the quadratures of the library.
#pragma once

// Number of positive nodes of the rule; the nodes come in pairs +-x_k.
inline constexpr int kGaussLegendreHalf = 16;

// The positive nodes x_k of the 32-point rule, in increasing order.
extern const double kGaussLegendreNodes[kGaussLegendreHalf];
// The weight w_k of the pair +-x_k.
extern const double kGaussLegendreWeights[kGaussLegendreHalf];

// The integral of f over [0, upper] by the 32-point rule:
// (upper/2) sum_k w_k (f(upper/2 (1 - x_k)) + f(upper/2 (1 + x_k))).
template <typename Integrand>
double GaussLegendreFromZero(double upper, Integrand f) {
  const double half = upper / 2.0;
  double sum = 0.0;
  for (int k = 0; k < kGaussLegendreHalf; ++k) {
    const double offset = half * kGaussLegendreNodes[k];
    sum += kGaussLegendreWeights[k] * (f(half - offset) + f(half + offset));
  }
  return half * sum;
}
