// The exact binomial or Poisson test of a stated rate at the successive sizes n, n + 1, ...:
// its critical counts and the probabilities of its two rejection regions at the stated and at
// the alternative rate, carried from one size to the next in a few operations instead of being
// summed afresh. The saw-tooth search of the counts' exact size walks with it through the
// sizes where the power goes up and down about the goal.
#pragma once

#include <cstdint>
#include <vector>

// Sizes between two fresh summations of the probabilities; between them the carried values
// gather rounding of about 1e-16 per step, 1e-10 at most.
inline constexpr std::int32_t kCountResyncInterval = 1 << 20;
// Up to this Poisson mean per observation the probabilities are carried by the convolution with
// one more observation's count (terms up to about the mean plus ten of its standard deviations);
// above it they are summed afresh at every size, which then costs no more.
inline constexpr double kPoissonConvolutionLimit = 64.0;

class CountTestSequence {
 public:
  // kind: kKindProportion or kKindPoissonMean; tail: the level of each tail of the test (half
  // the level for a two-sided test); stated and alternative: the rates (proportions, or Poisson
  // means per observation); first: the first size.
  CountTestSequence(std::int32_t kind, std::int32_t sidedness, double tail, double stated,
                    double alternative, std::int32_t first);

  std::int32_t n() const { return n_; }
  // The probability that the test at n rejects when the alternative is true.
  double power() const;
  // Moves on to n + 1.
  void Advance();

 private:
  struct Tails {
    double rate;
    double lower;  // Pr(X <= countLow_), 0 when countLow_ < 0
    double upper;  // Pr(X >= countHigh_)
    // Pr(X = countLow_) and Pr(X = countHigh_ - 1) at n, carried with the counts by their
    // ratios (one that underflows stays 0 until the next summation, where it could matter no
    // more than 1e-300 does).
    double atLow;
    double atHigh;
    double oddsRatio;  // p / (1 - p) for the binomial
    // Poisson: the probabilities of one more observation's count, 0, 1, 2, ...
    std::vector<double> weights;
  };

  void Sum();
  double Pmf(double rate, long long k) const;
  // Pr(X = k) at n + 1 over that at n (logSizeStep: log(1 + 1/n), which the Poisson count's
  // ratio e^-lambda (1 + 1/n)^k takes), and Pr(X = k + 1) over Pr(X = k) at n.
  double SizeRatio(const Tails& tails, long long k, double logSizeStep) const;
  double CountRatio(const Tails& tails, long long k) const;
  // What n + 1 adds to Pr(X >= k), and takes from Pr(X <= k), given Pr(X = k - 1) and Pr(X = k).
  double UpperGain(const Tails& tails, long long k, double pmfBelow) const;
  double LowerLoss(const Tails& tails, long long k, double pmfAt) const;
  void MoveCriticalCounts();
  bool OutsideTheTrials() const;

  std::int32_t kind_;
  bool low_;   // the test rejects in the lower tail
  bool high_;  // ... and in the upper tail
  double tail_;
  std::int32_t n_;
  long long countLow_ = -1;  // reject at or below (-1: no count)
  long long countHigh_ = 0;  // reject at or above
  Tails stated_;
  Tails alternative_;
  std::int32_t sinceSum_ = 0;
};
