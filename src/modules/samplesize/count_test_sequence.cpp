#include "modules/samplesize/count_test_sequence.h"

#include <cmath>
#include <initializer_list>

#include "modules/samplesize/count_distributions.h"
#include "modules/samplesize/sample_size.h"

namespace {

// Below this a weight of one more observation's count no longer changes a gain.
constexpr double kNegligibleWeight = 1.0e-18;

// Sum over j >= 1 of Pr(Z = j) Pr(top - j < Y <= top), Z Poisson with mean `step` (its weights
// given) and Y Poisson with mean mu, Pr(Y = top) given: what one more observation adds to
// Pr(Y >= top + 1) or takes from Pr(Y <= top). The band Pr(top - j < Y <= top) grows downward
// from `top` by the ratio Pr(Y = i - 1) / Pr(Y = i) = i / mu; once it reaches 0 it stays, and
// the rest of the weights, 1 - Pr(Z < j), multiply it at once.
double ConvolvedGain(const std::vector<double>& weights, double mu, long long top, double pmf) {
  if (top < 0) return 0.0;
  const double perMu = 1.0 / mu;
  double band = 0.0;
  double weightsSoFar = weights[0];
  long long i = top;
  double sum = 0.0;
  for (std::size_t j = 1; j < weights.size(); ++j) {
    weightsSoFar += weights[j];
    band += pmf;
    pmf = i > 0 ? pmf * static_cast<double>(i) * perMu : 0.0;
    --i;
    sum += weights[j] * band;
    if (i < 0) {
      const double rest = 1.0 - weightsSoFar;
      return rest > 0.0 ? sum + rest * band : sum;
    }
  }
  return sum;
}

// Pr(Z = j) for j = 0, 1, ... while they matter, Z Poisson with mean `step`.
std::vector<double> ConvolutionWeights(double step) {
  std::vector<double> weights;
  double weight = std::exp(-step);
  for (long long j = 0;; ++j) {
    if (j > 0) weight *= step / static_cast<double>(j);
    weights.push_back(weight);
    if (static_cast<double>(j) > step && weight < kNegligibleWeight) return weights;
  }
}

double Probability(double y) {
  if (!(y >= 0.0)) return 0.0;
  return y > 1.0 ? 1.0 : y;
}

}  // namespace

CountTestSequence::CountTestSequence(std::int32_t kind, std::int32_t sidedness, double tail,
                                     double stated, double alternative, std::int32_t first)
    : kind_(kind),
      low_(sidedness != kUpperSided),
      high_(sidedness != kLowerSided),
      tail_(tail),
      n_(first < 1 ? 1 : first) {
  stated_.rate = stated;
  alternative_.rate = alternative;
  stated_.oddsRatio = stated / (1.0 - stated);
  alternative_.oddsRatio = alternative / (1.0 - alternative);
  if (kind_ == kKindPoissonMean) {
    stated_.weights = ConvolutionWeights(stated);
    alternative_.weights = ConvolutionWeights(alternative);
  }
  Sum();
}

double CountTestSequence::power() const {
  return Probability((low_ ? alternative_.lower : 0.0) + (high_ ? alternative_.upper : 0.0));
}

double CountTestSequence::Pmf(double rate, long long k) const {
  if (kind_ == kKindProportion) return std::exp(CountLogPmf(BinomialCount(n_, rate), k));
  return std::exp(CountLogPmf(PoissonCount(static_cast<double>(n_) * rate), k));
}

double CountTestSequence::SizeRatio(const Tails& t, long long k, double logSizeStep) const {
  const double n = static_cast<double>(n_);
  const double kk = static_cast<double>(k);
  // Binomial: (n + 1) / (n + 1 - k) (1 - p); Poisson: e^-lambda ((n + 1) / n)^k.
  if (kind_ == kKindProportion) return (n + 1.0) / (n + 1.0 - kk) * (1.0 - t.rate);
  return std::exp(kk * logSizeStep - t.rate);
}

double CountTestSequence::CountRatio(const Tails& t, long long k) const {
  const double n = static_cast<double>(n_);
  const double kk = static_cast<double>(k);
  // Binomial: (n - k) / (k + 1) p / (1 - p); Poisson: n lambda / (k + 1).
  if (kind_ == kKindProportion) return (n - kk) / (kk + 1.0) * t.oddsRatio;
  return n * t.rate / (kk + 1.0);
}

// The critical counts of the stated rate at n, as the power chart takes them: the largest count
// whose lower tail stays below the level, and one above the count at which the distribution
// function first reaches 1 - level. Only the regions the test uses are summed.
void CountTestSequence::Sum() {
  sinceSum_ = 0;
  const auto distribution = [this](double rate) {
    return kind_ == kKindProportion ? BinomialCount(n_, rate)
                                    : PoissonCount(static_cast<double>(n_) * rate);
  };
  const CountDistribution stated = distribution(stated_.rate);
  if (low_) countLow_ = CountBelowLevel(stated, tail_);
  if (high_) countHigh_ = CountBelowLevel(stated, 1.0 - tail_) + 2;
  for (Tails* t : {&stated_, &alternative_}) {
    const CountDistribution d = distribution(t->rate);
    t->lower = low_ ? CountCdf(d, countLow_) : 0.0;
    t->upper = high_ ? 1.0 - CountCdf(d, countHigh_ - 1) : 0.0;
    t->atLow = low_ && countLow_ >= 0 ? Pmf(t->rate, countLow_) : 0.0;
    t->atHigh = high_ && !OutsideTheTrials() ? Pmf(t->rate, countHigh_ - 1) : 0.0;
  }
}

// Whether a binomial count the carried probabilities stand at lies beyond the trials (or the
// upper critical count below 1), where the logarithms are not defined; the test is then summed
// afresh.
bool CountTestSequence::OutsideTheTrials() const {
  if (high_ && countHigh_ < 1) return true;
  if (kind_ != kKindProportion) return false;
  return (high_ && countHigh_ > n_) || (low_ && countLow_ >= n_);
}

double CountTestSequence::UpperGain(const Tails& t, long long k, double pmfBelow) const {
  if (kind_ == kKindProportion) return t.rate * pmfBelow;
  return ConvolvedGain(t.weights, static_cast<double>(n_) * t.rate, k - 1, pmfBelow);
}

double CountTestSequence::LowerLoss(const Tails& t, long long k, double pmfAt) const {
  if (kind_ == kKindProportion) return t.rate * pmfAt;
  return ConvolvedGain(t.weights, static_cast<double>(n_) * t.rate, k, pmfAt);
}

void CountTestSequence::Advance() {
  const bool bigSteps = kind_ == kKindPoissonMean && (stated_.rate > kPoissonConvolutionLimit ||
                                                      alternative_.rate > kPoissonConvolutionLimit);
  if (bigSteps || OutsideTheTrials() || ++sinceSum_ >= kCountResyncInterval) {
    ++n_;
    Sum();
    return;
  }
  const double logSizeStep = kind_ == kKindPoissonMean ? std::log1p(1.0 / n_) : 0.0;
  for (Tails* t : {&stated_, &alternative_}) {
    if (high_) {
      t->upper += UpperGain(*t, countHigh_, t->atHigh);
      t->atHigh *= SizeRatio(*t, countHigh_ - 1, logSizeStep);
    }
    if (low_ && countLow_ >= 0) {
      t->lower -= LowerLoss(*t, countLow_, t->atLow);
      t->atLow *= SizeRatio(*t, countLow_, logSizeStep);
    }
  }
  ++n_;
  MoveCriticalCounts();
}

void CountTestSequence::MoveCriticalCounts() {
  const bool binomial = kind_ == kKindProportion;
  if (high_) {
    while (stated_.upper > tail_) {
      if (binomial && countHigh_ > n_) {
        stated_.upper = 0.0;
        alternative_.upper = 0.0;
        break;
      }
      for (Tails* t : {&stated_, &alternative_}) {
        t->atHigh *= CountRatio(*t, countHigh_ - 1);
        t->upper -= t->atHigh;
      }
      ++countHigh_;
    }
  }
  if (low_) {
    for (;;) {
      const long long next = countLow_ + 1;
      if (binomial && next > n_) break;
      const auto atNext = [&](const Tails& t) {
        return countLow_ >= 0 ? t.atLow * CountRatio(t, countLow_) : Pmf(t.rate, next);
      };
      const double add = atNext(stated_);
      if (!(stated_.lower + add < tail_)) break;
      const double alternativeAdd = atNext(alternative_);
      stated_.lower += add;
      stated_.atLow = add;
      alternative_.lower += alternativeAdd;
      alternative_.atLow = alternativeAdd;
      countLow_ = next;
    }
  }
}
