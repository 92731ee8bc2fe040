#include "modules/samplesize/count_test_sequence.h"

#include <cmath>
#include <initializer_list>

#include "modules/samplesize/count_distributions.h"
#include "modules/samplesize/sample_size.h"

namespace {

// A term of a convolution sum below this fraction of the sum so far no longer changes it.
constexpr double kNegligibleTerm = 1.0e-17;

// Sum over j >= 1 of Pr(Z = j) Pr(top - j < Y <= top), Z Poisson with mean `step` and Y
// Poisson with mean mu: what one more observation adds to Pr(Y >= top + 1) or takes from
// Pr(Y <= top). The band Pr(top - j < Y <= top) grows downward from `top` by the ratio
// Pr(Y = i - 1) / Pr(Y = i) = i / mu; once it reaches 0 it stays, and the rest of the
// weights, 1 - Pr(Z < j), multiply it at once.
double ConvolvedGain(double step, double mu, long long top) {
  if (top < 0) return 0.0;
  double weight = std::exp(-step);  // Pr(Z = 0)
  double weightsSoFar = weight;
  double pmf = CountPmf(PoissonCount(mu), top);
  double band = 0.0;
  long long i = top;
  double sum = 0.0;
  for (long long j = 1;; ++j) {
    weight *= step / static_cast<double>(j);
    weightsSoFar += weight;
    if (i >= 0) {
      band += pmf;
      pmf = i > 0 ? pmf * static_cast<double>(i) / mu : 0.0;
      --i;
    }
    sum += weight * band;
    if (i < 0) {
      const double rest = 1.0 - weightsSoFar;
      return rest > 0.0 ? sum + rest * band : sum;
    }
    if (static_cast<double>(j) > step && (weight == 0.0 || weight * band < kNegligibleTerm * sum)) {
      return sum;
    }
  }
}

}  // namespace

CountTestSequence::CountTestSequence(std::int32_t kind, std::int32_t sidedness, double tail,
                                     double stated, double alternative, std::int32_t first)
    : kind_(kind), sidedness_(sidedness), tail_(tail), n_(first < 1 ? 1 : first) {
  stated_.rate = stated;
  alternative_.rate = alternative;
  Sum();
}

double CountTestSequence::power() const {
  double y = sidedness_ == kLowerSided   ? alternative_.lower
             : sidedness_ == kUpperSided ? alternative_.upper
                                         : alternative_.lower + alternative_.upper;
  if (!(y >= 0.0)) return 0.0;
  return y > 1.0 ? 1.0 : y;
}

double CountTestSequence::Pmf(double rate, long long k) const {
  if (kind_ == kKindProportion) return CountPmf(BinomialCount(n_, rate), k);
  return CountPmf(PoissonCount(static_cast<double>(n_) * rate), k);
}

// The critical counts of the stated rate at n, as the power chart takes them: the largest count
// whose lower tail stays below the level, and one above the count at which the distribution
// function first reaches 1 - level.
void CountTestSequence::Sum() {
  sinceSum_ = 0;
  const auto distribution = [this](double rate) {
    return kind_ == kKindProportion ? BinomialCount(n_, rate)
                                    : PoissonCount(static_cast<double>(n_) * rate);
  };
  const CountDistribution stated = distribution(stated_.rate);
  countLow_ = CountBelowLevel(stated, tail_);
  countHigh_ = CountBelowLevel(stated, 1.0 - tail_) + 2;
  for (Tails* t : {&stated_, &alternative_}) {
    const CountDistribution d = distribution(t->rate);
    t->lower = CountCdf(d, countLow_);
    t->upper = 1.0 - CountCdf(d, countHigh_ - 1);
  }
}

double CountTestSequence::UpperGain(double rate, long long k) const {
  if (kind_ == kKindProportion) return rate * Pmf(rate, k - 1);
  return ConvolvedGain(rate, static_cast<double>(n_) * rate, k - 1);
}

double CountTestSequence::LowerLoss(double rate, long long k) const {
  if (kind_ == kKindProportion) return rate * Pmf(rate, k);
  return ConvolvedGain(rate, static_cast<double>(n_) * rate, k);
}

void CountTestSequence::Advance() {
  const bool bigSteps = kind_ == kKindPoissonMean && (stated_.rate > kPoissonConvolutionLimit ||
                                                      alternative_.rate > kPoissonConvolutionLimit);
  if (bigSteps || ++sinceSum_ >= kCountResyncInterval) {
    ++n_;
    Sum();
    return;
  }
  // Only the regions the test uses are carried.
  const bool low = sidedness_ != kUpperSided;
  const bool high = sidedness_ != kLowerSided;
  for (Tails* t : {&stated_, &alternative_}) {
    if (high) t->upper += UpperGain(t->rate, countHigh_);
    if (low && countLow_ >= 0) t->lower -= LowerLoss(t->rate, countLow_);
  }
  ++n_;
  MoveCriticalCounts();
}

void CountTestSequence::MoveCriticalCounts() {
  const bool binomial = kind_ == kKindProportion;
  if (sidedness_ != kLowerSided) {
    while (stated_.upper > tail_) {
      if (binomial && countHigh_ > n_) {
        stated_.upper = 0.0;
        alternative_.upper = 0.0;
        break;
      }
      stated_.upper -= Pmf(stated_.rate, countHigh_);
      alternative_.upper -= Pmf(alternative_.rate, countHigh_);
      ++countHigh_;
    }
  }
  if (sidedness_ != kUpperSided) {
    for (;;) {
      const long long next = countLow_ + 1;
      if (binomial && next > n_) break;
      const double add = Pmf(stated_.rate, next);
      if (!(stated_.lower + add < tail_)) break;
      stated_.lower += add;
      alternative_.lower += Pmf(alternative_.rate, next);
      countLow_ = next;
    }
  }
}
