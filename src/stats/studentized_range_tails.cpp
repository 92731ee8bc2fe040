#include "stats/studentized_range_tails.h"

#include <cmath>
#include <vector>

#include "stats/gamma_tails.h"
#include "stats/gauss_legendre.h"
#include "stats/normal.h"
#include "stats/safe_math.h"

namespace {

constexpr double kLogSqrtTwoPi = 0.91893853320467274178032973640562;
constexpr double kSqrtHalf = 0.70710678118654752440084436210485;
// The inner integrand is taken where the minimum's density is above e^-kInnerLogCut of its
// largest value, and the panels are at most kInnerPanelSpreads of its spread wide.
constexpr double kInnerLogCut = 60.0;
constexpr double kInnerPanelSpreads = 10.0;
constexpr double kInnerPanelMost = 5.0;
// ... and at most this many times 1/sqrt(r), the spread of the integrand of a small range.
constexpr double kInnerPanelSmallRange = 12.0;
// Beyond the range w, the complement's integrand lies around -w/2 (the two extremes apart); the
// nodes reach this far below that.
constexpr double kInnerBeyondMargin = 10.0;
// The outer panels are at most this many standard deviations of ln S, or of the range's own
// logarithm where that is narrower (many means), wide, and at most kOuterPanelMost.
constexpr double kOuterPanelSpreads = 8.0;
constexpr double kOuterPanelMost = 3.0;
// A tail's integrand is replaced by the chi scale's own tail once the range factor it multiplies
// is within this of 1 (see StudentizedRangeTails).
constexpr double kSplitAt = 1.0e-3;
// What is left of a sum may be dropped once it is below this share of it.
constexpr double kNegligibleShare = 1.0e-18;
// From this many degrees of freedom on, the chi scale is taken as 1.
constexpr double kScaleFixedFrom = 1.0e15;
// Most outer panels on either side.
constexpr int kMostPanels = 20000;

// Pr(Z > z) and Pr(Z <= z) for a standard normal Z, the smaller one from Cody's approximation.
void NormalTails(double z, double* upper, double* lower) {
  if (z >= 0.0) {
    *upper = NormalUpperTail(z);
    *lower = 1.0 - *upper;
  } else {
    *lower = NormalUpperTail(-z);
    *upper = 1.0 - *lower;
  }
}

// The range distribution of r standard normal values, W(w) = Pr(max - min <= w), and its
// complement, each as an integral over the minimum Z of its density m(z) = r phi(z) T(z)^(r-1)
// (T the upper tail):
//   W(w) = int m(z) (1 - rho)^(r-1) dz,  1 - W(w) = int m(z) (1 - (1 - rho)^(r-1)) dz,
// with rho = T(z + w)/T(z), the chance that one of the others lies beyond z + w given that it
// lies beyond z. Both integrands are positive and formed with log1p/expm1, so that either value
// keeps its digits however close to 0 it is. The rule is the 32-point Gauss-Legendre one on
// panels across the minimum's density, extended to the left for large w.
class RangeDistribution {
 public:
  explicit RangeDistribution(double r) : r_(r) {
    // The mode of ln m: -z - (r - 1) phi(z)/T(z) = 0, falling in z.
    double low = -40.0;
    double high = 10.0;
    for (int i = 0; i < 80; ++i) {
      const double mid = 0.5 * (low + high);
      if (-mid - (r - 1.0) * InverseMills(mid) > 0.0) {
        low = mid;
      } else {
        high = mid;
      }
    }
    const double mode = 0.5 * (low + high);
    const double mills = InverseMills(mode);
    const double spread = 1.0 / std::sqrt(1.0 + (r - 1.0) * mills * (mills - mode));
    // The range is about the maximum less the minimum, twice the minimum's distance from 0
    // with sqrt(2) times its spread: its spread on a logarithmic scale, which sets how fast W
    // rises along the outer integral's h = ln s.
    logSpread_ = std::fmin(1.0, kSqrtHalf * spread / std::fmax(-mode, spread));
    // ours: for a small range w the integrand of W is phi(z)^r w^(r-1) near z = -w/2, whose
    // spread 1/sqrt(r) the panels must resolve too (they had left W 8e-5 off at r = 50)
    width_ = std::fmin(std::fmin(kInnerPanelSpreads * spread, kInnerPanelMost),
                       kInnerPanelSmallRange / std::sqrt(r));
    const double top = LogDensity(mode);
    double left = mode;
    while (LogDensity(left) > top - kInnerLogCut && left > -60.0) left -= spread;
    double right = mode;
    while (LogDensity(right) > top - kInnerLogCut && right < 40.0) right += spread;
    left_ = left;
    for (double a = left; a < right; a += width_) AddPanel(a, a + width_);
  }

  // The spread of ln R, roughly.
  double LogSpread() const { return logSpread_; }

  // W(w) and 1 - W(w) for w >= 0.
  void Tails(double w, double* within, double* beyond) {
    while (left_ > -0.5 * w - kInnerBeyondMargin && left_ > -60.0) {
      AddPanel(left_ - width_, left_);
      left_ -= width_;
    }
    double in = 0.0;
    double out = 0.0;
    for (const Node& node : nodes_) {
      if (node.mass == 0.0) continue;
      const double u = node.z + w;
      double tailU;
      double lowerU;
      NormalTails(u, &tailU, &lowerU);
      // ln(1 - rho), 1 - rho = (T(z) - T(z + w))/T(z), the difference of the smaller tails
      double logRest;
      if (tailU < 0.5 * node.tail) {
        logRest = std::log1p(-tailU / node.tail);
      } else {
        const double d = node.z >= 0.0 ? node.tail - tailU : lowerU - node.lower;
        logRest = d > 0.0 ? std::log(d) - node.logTail : -HUGE_VAL;
      }
      const double exponent = (r_ - 1.0) * logRest;
      in += node.mass * std::exp(exponent);
      out += node.mass * -std::expm1(exponent);
    }
    *within = in;
    *beyond = out;
  }

 private:
  struct Node {
    double z;
    double mass;   // weight times m(z)
    double tail;   // T(z)
    double lower;  // 1 - T(z)
    double logTail;
  };

  static double InverseMills(double z) {
    double tail;
    double lower;
    NormalTails(z, &tail, &lower);
    return std::exp(-0.5 * z * z - kLogSqrtTwoPi) / tail;
  }

  double LogDensity(double z) const {
    double tail;
    double lower;
    NormalTails(z, &tail, &lower);
    const double logTail = z <= 0.0 ? std::log1p(-lower) : std::log(tail);
    return std::log(r_) - 0.5 * z * z - kLogSqrtTwoPi + (r_ - 1.0) * logTail;
  }

  void AddPanel(double a, double b) {
    const double half = 0.5 * (b - a);
    const double middle = 0.5 * (a + b);
    for (int k = 0; k < kGaussLegendreHalf; ++k) {
      for (double sign : {-1.0, 1.0}) {
        Node node;
        node.z = middle + sign * half * kGaussLegendreNodes[k];
        NormalTails(node.z, &node.tail, &node.lower);
        node.logTail = node.z <= 0.0 ? std::log1p(-node.lower) : std::log(node.tail);
        node.mass = half * kGaussLegendreWeights[k] *
                    std::exp(std::log(r_) - 0.5 * node.z * node.z - kLogSqrtTwoPi +
                             (r_ - 1.0) * node.logTail);
        nodes_.push_back(node);
      }
    }
  }

  double r_;
  double logSpread_ = 1.0;
  double width_ = 1.0;
  double left_ = 0.0;
  std::vector<Node> nodes_;
};

// The outer integral over h = ln S, S = sqrt(chi2_nu / nu), whose density in h is
// 2a x^a e^-x / Gamma(a + 1) at x = a e^(2h), a = nu/2 (GammaPowerTerm keeps it accurate for
// any nu), and whose tails are the chi-square tails at nu e^(2h).
// Ours: where x = a e^(2h) falls below kTinyX (h below about -345 for nu near 1, reached for q
// beyond 1e150 at a small nu), x^a e^-x/Gamma(a + 1) and the lower tail, which is that term to
// 1 + O(x), are formed from ln x = ln a + 2h, since x itself underflows to 0 and had ended the
// march with the small scales' mass left out (both tails 0 at nu = 0.3, q = 1e200).
class ChiScale {
 public:
  explicit ChiScale(double nu)
      : a_(nu / 2.0), logA_(std::log(a_)), logGamma_(ReentrantLogGamma(a_ + 1.0)) {}
  double Density(double h) const {
    const double x = a_ * std::exp(2.0 * h);
    if (x < kTinyX) return 2.0 * a_ * std::exp(a_ * (logA_ + 2.0 * h) - logGamma_);
    return 2.0 * a_ * GammaPowerTerm(a_, x);
  }
  // Pr(ln S <= h) and Pr(ln S > h).
  bool Tails(double h, double* below, double* above) const {
    const double x = a_ * std::exp(2.0 * h);
    if (x < kTinyX) {
      *below = std::exp(a_ * (logA_ + 2.0 * h) - logGamma_);
      *above = 1.0 - *below;
      return true;
    }
    return GammaTails(a_, x, below, above);
  }

 private:
  static constexpr double kTinyX = 1e-300;
  double a_;
  double logA_;
  double logGamma_;
};

// One panel [a, b] of the outer rule: the integrals of the density times W and times 1 - W.
void OuterPanel(const ChiScale& scale, RangeDistribution& range, double q, double a, double b,
                double* within, double* beyond) {
  const double half = 0.5 * (b - a);
  const double middle = 0.5 * (a + b);
  double in = 0.0;
  double out = 0.0;
  for (int k = 0; k < kGaussLegendreHalf; ++k) {
    for (double sign : {-1.0, 1.0}) {
      const double h = middle + sign * half * kGaussLegendreNodes[k];
      const double weight = half * kGaussLegendreWeights[k] * scale.Density(h);
      if (weight == 0.0) continue;
      double w;
      double rest;
      range.Tails(q * std::exp(h), &w, &rest);
      in += weight * w;
      out += weight * rest;
    }
  }
  *within = in;
  *beyond = out;
}

}  // namespace

// Studentized range tails.
// Source: Pr(Q <= q) = int f_S(s) W(q s) ds with S = sqrt(chi2_nu / nu) and W the range
// distribution of r standard normals (Hartley 1944; the integral that Lund and Lund's AS 190 and
// Copenhaver and Holland's algorithm integrate), and Pr(Q > q) = int f_S(s) (1 - W(q s)) ds;
// W and 1 - W as integrals over the minimum of the r values (RangeDistribution), the outer one in
// h = ln s by the 32-point Gauss-Legendre rule on panels marched outward from h = 0 until what is
// left is below kNegligibleShare of each tail.
// Changes from those algorithms: both tails are integrated, each from positive terms; where a
// tail's range factor is within kSplitAt of 1 (W near 0 far to the left, 1 - W near 0 far to the
// right), the rest of that tail is the chi scale's own tail less the other integral there,
// int_(-inf..h) f (1 - W) = F_S(h) - int_(-inf..h) f W, so that neither integral runs over the
// slowly falling tail of the scale (for nu = 1 it falls only as e^h) and a far upper tail such as
// Pr(Q > 9.9e5) = 1e-8 at nu = 1.5, r = 100 keeps its digits.
// Accuracy: relative 5e-8 in either tail, the bound the accuracy test holds
// StudentizedRangeUpperTail to over the reference rows (an independent double integral in long
// double by make_studentized_range_accuracy.cpp, nu from 0.3 to 1e4, r from 2 to 100).
// Domain: nu > 0, r >= 2 finite, q >= 0 (+infinity allowed); false beyond kMostPanels panels.
bool StudentizedRangeTails(double nu, double r, double q, double* lower, double* upper) {
  if (!(q > 0.0)) {
    *lower = 0.0;
    *upper = 1.0;
    return true;
  }
  if (q == HUGE_VAL) {
    *lower = 1.0;
    *upper = 0.0;
    return true;
  }
  RangeDistribution range(r);
  // ours: beyond kScaleFixedFrom degrees of freedom the scale S is 1 to within 1/sqrt(2 nu), and
  // the tails are the range distribution's own: W(q s) moves by a relative q^4/nu at most there
  // (3e-9 for q = 40, where W's tail is below 1e-300), while panels as narrow as the scale's
  // spread had lost the chi tails' digits (0.515 for 0.521 at nu = 1e30) or run out (nu = 1e100)
  if (nu >= kScaleFixedFrom) {
    range.Tails(q, lower, upper);
    return true;
  }
  const ChiScale scale(nu);
  const double width =
      std::fmin(kOuterPanelSpreads * std::fmin(1.0 / std::sqrt(2.0 * nu), range.LogSpread()),
                kOuterPanelMost);
  double below = 0.0;  // Pr(Q <= q)
  double above = 0.0;  // Pr(Q > q)
  double wAtZero;
  double restAtZero;
  range.Tails(q, &wAtZero, &restAtZero);

  // To the right of h = 0: once 1 - W is within kSplitAt of 0, the lower tail is completed by
  // Pr(ln S > h) less the integral of f (1 - W) beyond.
  bool split = restAtZero <= kSplitAt;
  if (split) {
    double chiBelow;
    double chiAbove;
    if (!scale.Tails(0.0, &chiBelow, &chiAbove)) return false;
    below += chiAbove;
  }
  for (int panel = 0;; ++panel) {
    if (panel >= kMostPanels) return false;
    const double a = panel * width;
    const double b = a + width;
    double in;
    double out;
    OuterPanel(scale, range, q, a, b, &in, &out);
    above += out;
    below += split ? -out : in;
    double chiBelow;
    double chiAbove;
    if (!scale.Tails(b, &chiBelow, &chiAbove)) return false;
    double wEdge;
    double restEdge;
    range.Tails(q * std::exp(b), &wEdge, &restEdge);
    if (!split && restEdge <= kSplitAt) {
      split = true;
      below += chiAbove;
    }
    const bool aboveDone = chiAbove * restEdge <= kNegligibleShare * above;
    const bool belowDone = split || chiAbove <= kNegligibleShare * below;
    if ((aboveDone && belowDone) || chiAbove == 0.0) break;
  }
  // To the left of h = 0: once W is within kSplitAt of 0, the upper tail is completed by
  // Pr(ln S <= h) less the integral of f W below.
  split = wAtZero <= kSplitAt;
  if (split) {
    double chiBelow;
    double chiAbove;
    if (!scale.Tails(0.0, &chiBelow, &chiAbove)) return false;
    above += chiBelow;
  }
  for (int panel = 0;; ++panel) {
    if (panel >= kMostPanels) return false;
    const double b = -panel * width;
    const double a = b - width;
    double in;
    double out;
    OuterPanel(scale, range, q, a, b, &in, &out);
    below += in;
    above += split ? -in : out;
    double chiBelow;
    double chiAbove;
    if (!scale.Tails(a, &chiBelow, &chiAbove)) return false;
    double wEdge;
    double restEdge;
    range.Tails(q * std::exp(a), &wEdge, &restEdge);
    if (!split && wEdge <= kSplitAt) {
      split = true;
      above += chiBelow;
    }
    const bool belowDone = chiBelow * wEdge <= kNegligibleShare * below;
    const bool aboveDone = split || chiBelow <= kNegligibleShare * above;
    if ((belowDone && aboveDone) || chiBelow == 0.0) break;
  }
  *lower = below < 0.0 ? 0.0 : (below > 1.0 ? 1.0 : below);
  *upper = above < 0.0 ? 0.0 : (above > 1.0 ? 1.0 : above);
  return true;
}
