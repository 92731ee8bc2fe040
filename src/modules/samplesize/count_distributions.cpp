#include "modules/samplesize/count_distributions.h"

#include <cmath>

#include "stats/normal.h"
#include "stats/safe_math.h"

namespace {

// Terms below this fraction of the sum so far no longer change it.
constexpr double kNegligibleTerm = 1.0e-17;

bool IsPoisson(const CountDistribution& d) {
  return d.trials < 0;
}

double MeanOf(const CountDistribution& d) {
  return IsPoisson(d) ? d.p : static_cast<double>(d.trials) * d.p;
}

// The largest count the distribution reaches (the Poisson count has none; a large stand-in).
std::int64_t LastCount(const CountDistribution& d) {
  return IsPoisson(d) ? INT64_MAX / 2 : d.trials;
}

// Pr(X = k) for a probability or mean strictly inside its range.
double InteriorPmf(const CountDistribution& d, std::int64_t k) {
  return SafeExp(CountLogPmf(d, k));
}

// Ratio Pr(X = k + 1) / Pr(X = k).
double UpRatio(const CountDistribution& d, std::int64_t k) {
  const double kk = static_cast<double>(k);
  if (IsPoisson(d)) return d.p / (kk + 1.0);
  return (static_cast<double>(d.trials) - kk) / (kk + 1.0) * (d.p / (1.0 - d.p));
}

// Ratio Pr(X = k - 1) / Pr(X = k).
double DownRatio(const CountDistribution& d, std::int64_t k) {
  const double kk = static_cast<double>(k);
  if (IsPoisson(d)) return kk / d.p;
  return kk / (static_cast<double>(d.trials) - kk + 1.0) * ((1.0 - d.p) / d.p);
}

// The degenerate distributions: all mass at 0 (p = 0, or a Poisson mean of 0) or at n (p = 1).
bool IsDegenerate(const CountDistribution& d, std::int64_t& at) {
  if (d.p <= 0.0) {
    at = 0;
    return true;
  }
  if (!IsPoisson(d) && d.p >= 1.0) {
    at = d.trials;
    return true;
  }
  return false;
}

}  // namespace

double CountLogPmf(const CountDistribution& d, std::int64_t k) {
  const double kk = static_cast<double>(k);
  if (IsPoisson(d)) return kk * SafeLog(d.p) - d.p - std::lgamma(kk + 1.0);
  const double n = static_cast<double>(d.trials);
  const double logChoose = std::lgamma(n + 1.0) - std::lgamma(kk + 1.0) - std::lgamma(n - kk + 1.0);
  return logChoose + kk * SafeLog(d.p) + (n - kk) * std::log1p(-d.p);
}

CountDistribution BinomialCount(std::int64_t trials, double p) {
  return {trials < 0 ? 0 : trials, p};
}

CountDistribution PoissonCount(double mean) {
  return {-1, mean};
}

double CountPmf(const CountDistribution& d, std::int64_t k) {
  if (k < 0 || k > LastCount(d)) return 0.0;
  std::int64_t at = 0;
  if (IsDegenerate(d, at)) return k == at ? 1.0 : 0.0;
  return InteriorPmf(d, k);
}

double CountCdf(const CountDistribution& d, std::int64_t k) {
  if (k < 0) return 0.0;
  if (k >= LastCount(d)) return 1.0;
  std::int64_t at = 0;
  if (IsDegenerate(d, at)) return k >= at ? 1.0 : 0.0;
  // Below the mean the lower tail is summed downward from k, above it the upper tail upward
  // from k + 1; either way the terms fall from the first, which lies at or beyond the mode.
  double term = InteriorPmf(d, k);
  if (static_cast<double>(k) < MeanOf(d)) {
    double sum = 0.0;
    for (std::int64_t j = k; j >= 0 && term > 0.0; --j) {
      sum += term;
      if (term < kNegligibleTerm * sum) break;
      term *= DownRatio(d, j);
    }
    return sum < 1.0 ? sum : 1.0;
  }
  double upper = 0.0;
  term *= UpRatio(d, k);
  for (std::int64_t j = k + 1; j <= LastCount(d) && term > 0.0; ++j) {
    upper += term;
    if (term < kNegligibleTerm * upper) break;
    term *= UpRatio(d, j);
  }
  return upper < 1.0 ? 1.0 - upper : 0.0;
}

std::int64_t CountBelowLevel(const CountDistribution& d, double q) {
  if (!(q > 0.0)) return -1;
  if (!(q <= 1.0)) return LastCount(d);
  std::int64_t at = 0;
  if (IsDegenerate(d, at)) return at - 1;
  // Start at the normal approximation's count, then step with F(k +- 1) = F(k) +- Pr(X = ...).
  const double mean = MeanOf(d);
  const double variance = IsPoisson(d) ? d.p : mean * (1.0 - d.p);
  double guess = std::floor(mean + NormalQuantile(q) * SafeSqrt(variance));
  const double last = static_cast<double>(LastCount(d));
  if (!(guess >= 0.0)) guess = 0.0;
  if (guess > last) guess = last;
  std::int64_t k = static_cast<std::int64_t>(guess);
  double F = CountCdf(d, k);
  if (F < q) {
    while (k < LastCount(d)) {
      const double next = F + CountPmf(d, k + 1);
      if (!(next < q)) break;
      F = next;
      ++k;
    }
    return k;
  }
  while (k >= 0 && F >= q) {
    F -= CountPmf(d, k);
    --k;
  }
  return k;
}
