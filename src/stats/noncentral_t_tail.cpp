#include "stats/noncentral_t_tail.h"

#include <cmath>

#include "stats/gauss_legendre.h"
#include "stats/normal.h"
#include "stats/safe_math.h"
#include "stats/stirling.h"

namespace {

// The integrand is taken where it is above e^-kLogCut of its largest value.
constexpr double kLogCut = 50.0;
// The first panels on either side of the mode are this many standard deviations of the
// integrand's logarithm wide; each next one at most kGrowth times the last, and at most as wide
// as lets the logarithm fall by kPanelDrop across it, which the 32-point rule integrates to
// rounding.
constexpr double kFirstPanelSpreads = 2.0;
constexpr double kGrowth = 1.5;
constexpr double kPanelDrop = 20.0;
// Most panels on either side (the left tail of a df near 0 falls slowest, about 30 are needed
// at df = 1e-3).
constexpr int kMostPanels = 400;

// e^x - 1 - x without cancellation near 0.
double ExpM1MinusX(double x) {
  if (std::fabs(x) > 0.5) return std::expm1(x) - x;
  double term = 0.5 * x * x;
  double sum = term;
  for (int k = 3; k < 40; ++k) {
    term *= x / k;
    sum += term;
    if (std::fabs(term) <= 1e-17 * sum) break;
  }
  return sum;
}

// The integrand over w = ln s: with a = df/2, g(e^w) e^w = C exp(-a (e^(2w) - 1 - 2w)) for
// C = 2 a^a e^-a / Gamma(a), times Pr(Z > t e^w + c) = phi(z) M(z) with Mills' ratio M. Its
// logarithm is concave (a concave term and ln Pr(Z > z), concave and falling, of a convex z), so
// it has one mode and falls at least linearly away from it.
class FarTailIntegrand {
 public:
  FarTailIntegrand(double t, double df, double c) : t_(t), a_(0.5 * df), c_(c) {
    // ln C: for large a from Stirling's series, where a ln a - a and ln Gamma(a) cancel
    logC_ = a_ >= kStirlingCorrectionFrom
                ? std::log(2.0) + 0.5 * std::log(a_) - kHalfLogTwoPi - StirlingCorrection(a_)
                : std::log(2.0) + a_ * std::log(a_) - a_ - ReentrantLogGamma(a_);
  }

  double Log(double w) const {
    const double z = t_ * std::exp(w) + c_;
    return logC_ - a_ * ExpM1MinusX(2.0 * w) - 0.5 * z * z - kHalfLogTwoPi +
           std::log(NormalMillsRatio(z));
  }

  // The first and second derivatives of Log at w (1/M(z) is phi(z)/Pr(Z > z), and its
  // derivative in z is (1/M)(1/M - z)).
  void Slopes(double w, double* first, double* second) const {
    const double s = std::exp(w);
    const double z = t_ * s + c_;
    const double inverse = 1.0 / NormalMillsRatio(z);
    *first = -2.0 * a_ * std::expm1(2.0 * w) - t_ * s * inverse;
    *second = -4.0 * a_ * s * s - t_ * s * inverse - t_ * t_ * s * s * inverse * (inverse - z);
  }

 private:
  double t_;
  double a_;
  double c_;
  double logC_;
};

// The mode of the integrand's logarithm: the root of its falling first derivative, bracketed
// by steps outward from 0 and found by Newton's method kept inside the bracket.
double Mode(const FarTailIntegrand& f) {
  double first;
  double second;
  double low = -1.0;
  double high = 1.0;
  for (int i = 0; i < 60; ++i) {
    f.Slopes(low, &first, &second);
    if (first > 0.0) break;
    high = low;
    low *= 2.0;
  }
  for (int i = 0; i < 60; ++i) {
    f.Slopes(high, &first, &second);
    if (first < 0.0) break;
    low = high;
    high *= 2.0;
  }
  double w = 0.5 * (low + high);
  for (int i = 0; i < 200 && high - low > 1e-15 * (1.0 + std::fabs(w)); ++i) {
    f.Slopes(w, &first, &second);
    if (first > 0.0) {
      low = w;
    } else {
      high = w;
    }
    double next = second < 0.0 ? w - first / second : 0.5 * (low + high);
    if (!(next > low && next < high)) next = 0.5 * (low + high);
    if (std::fabs(next - w) <= 1e-15 * (1.0 + std::fabs(w))) break;
    w = next;
  }
  return w;
}

// The integral of e^(Log(w) - top) over [a, b] by the 32-point rule.
double Panel(const FarTailIntegrand& f, double top, double a, double b) {
  const double half = 0.5 * (b - a);
  const double middle = 0.5 * (a + b);
  double sum = 0.0;
  for (int k = 0; k < kGaussLegendreHalf; ++k) {
    const double offset = half * kGaussLegendreNodes[k];
    sum += kGaussLegendreWeights[k] *
           (std::exp(f.Log(middle - offset) - top) + std::exp(f.Log(middle + offset) - top));
  }
  return half * sum;
}

// The panels from the mode toward one side (direction -1 or +1) until the integrand has fallen
// below e^-kLogCut of its top.
double Side(const FarTailIntegrand& f, double mode, double top, double spread, double direction) {
  double sum = 0.0;
  double edge = mode;
  double width = kFirstPanelSpreads * spread;
  for (int i = 0; i < kMostPanels; ++i) {
    double first;
    double second;
    f.Slopes(edge, &first, &second);
    const double slope = std::fabs(first);
    if (slope * width > kPanelDrop) width = kPanelDrop / slope;
    const double next = edge + direction * width;
    sum += direction > 0.0 ? Panel(f, top, edge, next) : Panel(f, top, next, edge);
    edge = next;
    if (f.Log(edge) < top - kLogCut) break;
    width *= kGrowth;
  }
  return sum;
}

}  // namespace

// Source: the definition T = (Z - c)/S with S = sqrt(V/df): Pr(T > t) = E[Pr(Z > t S + c)], an
// integral over the chi scale S taken in ln S (which removes the pole of S's density at 0 for
// df < 1), on panels of the 32-point Gauss-Legendre rule laid out from the integrand's mode by
// its curvature there and widened outward as far as the integrand matters. Every factor is
// formed in logarithms (Mills' ratio instead of the underflowing normal tail, Stirling's series
// for the chi density's constant at large df), so that the value keeps its digits down to the
// smallest double.
double NoncentralTFarTail(double t, double df, double c) {
  const FarTailIntegrand f(t, df, c);
  const double mode = Mode(f);
  const double top = f.Log(mode);
  double first;
  double second;
  f.Slopes(mode, &first, &second);
  const double spread = second < 0.0 ? 1.0 / std::sqrt(-second) : 1.0;
  const double sum = Side(f, mode, top, spread, -1.0) + Side(f, mode, top, spread, 1.0);
  return std::exp(top + std::log(sum));
}
