#include "stats/poisson_mixture.h"

#include <cmath>

#include "stats/gamma_tails.h"
#include "stats/safe_math.h"
#include "stats/stirling.h"

namespace {

// What is left of a sum may be dropped once it is below this share of the sum.
constexpr double kNegligibleShare = 1.0e-17;
// An incomplete beta value below this at the start may have lost digits to underflow (or be 0).
constexpr double kUnderflowRisk = 1.0e-280;
// The recurrences are anchored afresh every this many terms (see Reanchor).
constexpr long kReanchorEvery = 256;
// The relative weights are folded into the scale once they pass this.
constexpr double kRescaleAbove = 1.0e200;

struct ScaledSums {
  double lower;
  double upper;
  double logScale;    // both sums are to be multiplied by e^logScale
  double startLower;  // I_x(c + j0, b)
  double startUpper;  // 1 - I_x(c + j0, b)
};

double LogWeight(double mu, double s, double j);

// A sum with Neumaier's compensation (Neumaier 1974, the improved Kahan summation): a large
// noncentrality adds a million terms near 1 to a total near 1e5, whose roundings had left the
// weights' sum 8e-13 short of 1 at delta = 1e5.
class CompensatedSum {
 public:
  void Add(double x) {
    const double t = sum_ + x;
    carry_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
  }
  void Divide(double d) {
    sum_ /= d;
    carry_ /= d;
  }
  double Value() const { return sum_ + carry_; }

 private:
  double sum_ = 0.0;
  double carry_ = 0.0;
};

// The recurrences' values at index j formed afresh, every kReanchorEvery terms (ours): a large
// noncentrality sums millions of terms, and the weights, the beta terms and the incomplete beta
// values carried by recurrence over them would each gather a rounding error per term (the
// weights' drift alone is 1e-11 over 1e6 terms). The weight is relative to e^logScale.
bool Reanchor(const BetaPoint& point, double mu, double s, double c, double b, double j,
              double logScale, double* value, double* complement, double* term, double* w) {
  if (!BetaTails(point, c + j, b, value, complement)) return false;
  *term = BetaPowerTerm(point, c + j, b) / (c + j);
  *w = std::exp(LogWeight(mu, s, j) - logScale);
  return true;
}

// Both sums from the index j0 outward, the weights relative to w_j0 = e^logW0 (held as
// total * e^logScale, so that a start far from the largest weight neither underflows nor
// overflows). False where BetaTails does not converge or the terms run out.
bool SumFrom(const BetaPoint& point, double mu, double s, double c, double b, double j0,
             double logW0, ScaledSums* sums) {
  const double x = point.x;
  double atStart;
  double complementAtStart;
  if (!BetaTails(point, c + j0, b, &atStart, &complementAtStart)) return false;
  const double termAtStart = BetaPowerTerm(point, c + j0, b) / (c + j0);

  CompensatedSum lower;
  CompensatedSum upper;
  double logScale = logW0;
  // Forward from j0: I falls by T, 1 - I rises by it.
  double value = atStart;
  double complement = complementAtStart;
  double term = termAtStart;
  double w = 1.0;
  for (int n = 0;; ++n) {
    if (n > kMixtureMostTerms) return false;
    const double j = j0 + n;
    if (n > 0 && n % kReanchorEvery == 0) {
      if (!Reanchor(point, mu, s, c, b, j, logScale, &value, &complement, &term, &w)) return false;
    }
    lower.Add(w * value);
    upper.Add(w * complement);
    const double cj = c + j;
    const double ratio = mu / (j + 2.0 + s);
    value -= term;
    if (value < 0.0) value = 0.0;
    complement += term;
    if (complement > 1.0) complement = 1.0;
    term *= x * ((cj + b) / (cj + 1.0));
    w *= mu / (j + 1.0 + s);
    if (w > kRescaleAbove) {
      lower.Divide(w);
      upper.Divide(w);
      logScale += std::log(w);
      w = 1.0;
    }
    if (!(w > 0.0)) break;
    if (ratio < 1.0) {
      const double rest = w / (1.0 - ratio);
      if (rest * value <= kNegligibleShare * lower.Value() &&
          rest <= kNegligibleShare * upper.Value())
        break;
    }
  }
  // Backward from j0 - 1: I rises by T, 1 - I falls by it. The weights here are those of the
  // forward pass's scale at its start; the forward pass may have moved its scale since.
  const double backwardFactor = std::exp(logW0 - logScale);
  value = atStart;
  complement = complementAtStart;
  term = termAtStart;
  w = backwardFactor;
  for (double j = j0 - 1.0; j >= 0.0; j -= 1.0) {
    if (j0 - j > kMixtureMostTerms) return false;
    const double cj = c + j;
    term *= (cj + 1.0) / (x * (cj + b));
    value += term;
    if (value > 1.0) value = 1.0;
    complement -= term;
    if (complement < 0.0) complement = 0.0;
    w *= (j + 1.0 + s) / mu;
    if (static_cast<long>(j0 - j) % kReanchorEvery == 0) {
      if (!Reanchor(point, mu, s, c, b, j, logScale, &value, &complement, &term, &w)) return false;
    }
    if (w > kRescaleAbove) {
      lower.Divide(w);
      upper.Divide(w);
      logScale += std::log(w);
      w = 1.0;
    }
    lower.Add(w * value);
    upper.Add(w * complement);
    const double ratio = (j + s) / mu;
    if (!(w > 0.0)) break;
    if (ratio < 1.0) {
      const double rest = w * ratio / (1.0 - ratio);
      if (rest <= kNegligibleShare * lower.Value() &&
          rest * complement <= kNegligibleShare * upper.Value())
        break;
    }
  }
  *sums = {lower.Value(), upper.Value(), logScale, atStart, complementAtStart};
  return true;
}

double Unscaled(double sum, double logScale) {
  if (sum == 0.0) return 0.0;
  return std::exp(std::log(sum) + logScale);
}

// The index near which w_j T(c + j) is largest: where the ratio of neighbours,
// mu x (c + j + b) / ((j + 1 + s)(c + j + 1)), falls through 1. Where a tail is far out, its
// terms there are the ones that count, while at the largest weight they may have underflowed.
double LargestTermIndex(double x, double mu, double s, double c, double b) {
  const double m = mu * x;
  const double p = c + 2.0 + s - m;
  const double q = (1.0 + s) * (c + 1.0) - m * (c + b);
  const double discriminant = p * p - 4.0 * q;
  if (!(discriminant > 0.0)) return 0.0;
  const double root = 0.5 * (-p + std::sqrt(discriminant));
  return root > 0.0 ? std::floor(root) : 0.0;
}

// ln of the ratio of the term at j + 1 to the term at j of w_j T(c + j).
double LogTermStep(double x, double mu, double s, double c, double b, double j) {
  return std::log(mu / (j + 1.0 + s)) + std::log(x * (c + j + b) / (c + j + 1.0));
}

// ln w_j = (j + s) ln mu - mu - ln Gamma(j + s + 1); from k = j + s = 10 on in Loader's
// saddle-point form -(k ln(k/mu) - k + mu) - ln(2 pi k)/2 - (Stirling's correction at k)
// (Loader 2000, Fast and accurate computation of binomial probabilities), whose deviance keeps
// its digits where the three terms the size of mu would cancel (a relative mu eps of the weight).
double LogWeight(double mu, double s, double j) {
  const double k = j + s;
  if (k < kStirlingCorrectionFrom) return k * std::log(mu) - mu - ReentrantLogGamma(k + 1.0);
  return -LoaderDeviance(k, mu) - 0.5 * (kLogTwoPi + std::log(k)) - StirlingCorrection(k);
}

// The terms of a tail far out drop by this (e^-45 = 3e-20) from their largest before the start
// of its own pass.
constexpr double kNegligibleLogDrop = 45.0;
// Past their largest, the terms of the own pass end once they fall below kNegligibleShare of
// the sum and each is at most this share of the one before.
constexpr double kFallingRatio = 0.5;

// The lower sum where its terms are largest below the mode: I is carried backward from an index
// above them (where they have fallen by kNegligibleLogDrop), where it is formed from its logarithm,
// I_j = I_(j+1) + T(c + j), a sum of positive terms (the forward recurrence from below would
// multiply the subtraction's rounding by weights growing toward the mode).
bool LowerFromTop(const BetaPoint& point, double mu, double s, double c, double b, double peak,
                  double* lower) {
  const double x = point.x;
  double top = peak;
  for (double drop = 0.0; drop < kNegligibleLogDrop && top - peak < kMixtureMostTerms; top += 1.0) {
    drop -= LogTermStep(x, mu, s, c, b, top);
  }
  double logValue;
  if (!BetaLogTail(point, c + top, b, true, &logValue)) return false;
  if (logValue == -HUGE_VAL) {
    *lower = 0.0;
    return true;
  }
  // value and term in units of I_top, w in units of w_top.
  double value = 1.0;
  double term = std::exp(BetaLogPowerTerm(point, c + top, b) - std::log(c + top) - logValue);
  double w = 1.0;
  double logScale = logValue + LogWeight(mu, s, top);
  double sum = 1.0;
  double previous = HUGE_VAL;
  for (double j = top - 1.0; j >= 0.0; j -= 1.0) {
    if (top - j > kMixtureMostTerms) return false;
    const double cj = c + j;
    term *= (cj + 1.0) / (x * (cj + b));
    value += term;
    w *= (j + 1.0 + s) / mu;
    if (value > kRescaleAbove) {
      term /= value;
      sum /= value;
      logScale += std::log(value);
      value = 1.0;
    }
    const double added = w * value;
    sum += added;
    if (!(w > 0.0)) break;
    if (added <= kNegligibleShare * sum && added <= kFallingRatio * previous) break;
    previous = added;
  }
  *lower = Unscaled(sum, logScale);
  return true;
}

// The upper sum where its terms are largest above the mode, the mirror of LowerFromTop:
// 1 - I is carried forward from an index below them, 1 - I_(j+1) = (1 - I_j) + T(c + j).
bool UpperFromBottom(const BetaPoint& point, double mu, double s, double c, double b, double peak,
                     double* upper) {
  const double x = point.x;
  double bottom = peak;
  for (double drop = 0.0; bottom > 0.0 && drop < kNegligibleLogDrop; bottom -= 1.0) {
    drop += LogTermStep(x, mu, s, c, b, bottom - 1.0);
  }
  double logValue;
  if (!BetaLogTail(point, c + bottom, b, false, &logValue)) return false;
  double value = 1.0;
  double term = std::exp(BetaLogPowerTerm(point, c + bottom, b) - std::log(c + bottom) - logValue);
  if (logValue == -HUGE_VAL) {
    // 1 - I is 0 to the doubles at the start: the increments alone, in units of the first.
    value = 0.0;
    term = 1.0;
    logValue = BetaLogPowerTerm(point, c + bottom, b) - std::log(c + bottom);
  }
  double w = 1.0;
  double logScale = logValue + LogWeight(mu, s, bottom);
  double sum = value;
  double previous = HUGE_VAL;
  for (double j = bottom; j < bottom + kMixtureMostTerms; j += 1.0) {
    const double cj = c + j;
    value += term;
    // rescaled before the next step multiplies the term wherever the product could leave the
    // doubles (ours: a step near b/j = 1e199 or more, at a b near 1e200, had overflowed the term
    // first and made the sum a NaN)
    const double step = x * ((cj + b) / (cj + 1.0));
    if (value > kRescaleAbove || term > kRescaleAbove / step) {
      const double scale = std::fmax(value, term);
      term /= scale;
      sum /= scale;
      logScale += std::log(scale);
      value /= scale;
    }
    term *= step;
    w *= mu / (j + 1.0 + s);
    if (w > kRescaleAbove) {
      sum /= w;
      logScale += std::log(w);
      w = 1.0;
    }
    const double added = w * value;
    sum += added;
    if (!(w > 0.0)) break;
    if (added <= kNegligibleShare * sum && added <= kFallingRatio * previous) {
      *upper = Unscaled(sum, logScale);
      return true;
    }
    previous = added;
  }
  if (!(w > 0.0)) {
    *upper = Unscaled(sum, logScale);
    return true;
  }
  return false;
}

}  // namespace

// Source: the Poisson mixture of incomplete beta functions of the noncentral beta, F and t
// distributions (Johnson, Kotz and Balakrishnan, Continuous Univariate Distributions 2, 2nd ed.
// 1995, 30.2 and 31.5), summed from the largest weight outward in both directions as in
// Chattamvelli and Shanmugam (1997), Algorithm AS 310, Applied Statistics 46, 146-156, and
// Benton and Krishnamoorthy (2003), Computational Statistics and Data Analysis 43, 249-267; the
// incomplete beta function at the start from BetaTails, the others by the recurrence
// I_x(c + 1, b) = I_x(c, b) - T(c), T(c) = x^c (1 - x)^b / (c B(c, b)), and its mirror for the
// complement.
// Changes: both sums are formed, each from positive terms, so that either tail keeps its digits;
// a direction ends once the Poisson weights still to come, bounded by a geometric series, times
// the largest term they can multiply, are below kNegligibleShare of the sum. Where a tail's
// value at the largest weight is so small that underflow may have taken it (a tail far out
// under a large noncentrality), that tail is summed again where its own terms are largest,
// from its logarithm and on a logarithmic scale, in the direction in which its recurrence only
// adds (LowerFromTop, UpperFromBottom).
bool PoissonMixture(const BetaPoint& point, double mu, double s, double c, double b,
                    MixtureSums* sums) {
  const double x = point.x;
  if (!(mu <= kMixtureMostMean)) return false;  // its terms would run out
  if (mu == 0.0) {
    // All the weight on j = 0 (e^0 mu^s / Gamma(s + 1) with s = 0), or none.
    if (s != 0.0) {
      *sums = {0.0, 0.0};
      return true;
    }
    return BetaTails(point, c, b, &sums->lower, &sums->upper);
  }
  if (!(x > 0.0)) {
    // Every I_0(c + j, b) is 0; the weights add up to 1 for s = 0 and to P(s, mu) otherwise.
    double lower = 1.0;
    double upper = 0.0;
    if (s != 0.0 && !GammaTails(s, mu, &lower, &upper)) return false;
    *sums = {0.0, lower};
    return true;
  }
  const double k = std::fmax(0.0, std::floor(mu - s));
  ScaledSums fromMode;
  if (!SumFrom(point, mu, s, c, b, k, std::log(GammaPowerTerm(k + s, mu)), &fromMode)) {
    return false;
  }
  sums->lower = Unscaled(fromMode.lower, fromMode.logScale);
  sums->upper = Unscaled(fromMode.upper, fromMode.logScale);
  // ours: held within the terms a direction may take, since for a b in the billions and x near 1
  // the root lies near sqrt(mu b), where a step of 1 no longer changes a double index (the passes
  // from it had never ended)
  const double peak = std::fmin(LargestTermIndex(x, mu, s, c, b), k + kMixtureMostTerms);
  if (peak < k && fromMode.startLower < kUnderflowRisk) {
    return LowerFromTop(point, mu, s, c, b, peak, &sums->lower);
  }
  if (peak > k && fromMode.startUpper < kUnderflowRisk) {
    return UpperFromBottom(point, mu, s, c, b, peak, &sums->upper);
  }
  return true;
}
