// The binomial and Poisson counts of the power chart: distribution functions as exact sums of
// terms formed in logarithms (no factorial or power overflows, for n up to 10^7 and beyond),
// and the quantile the chart's critical counts come from.
#pragma once

#include <cstdint>

// A count distribution: binomial with `trials` trials and success probability p, or Poisson
// with mean mu (trials < 0).
struct CountDistribution {
  std::int64_t trials;  // -1 for the Poisson count
  double p;             // success probability (binomial) or mean (Poisson)
};

CountDistribution BinomialCount(std::int64_t trials, double p);
CountDistribution PoissonCount(double mean);

// Pr(X = k).
double CountPmf(const CountDistribution& d, std::int64_t k);
// log Pr(X = k) for a probability or mean strictly inside its range and 0 <= k (<= trials),
// finite where Pr(X = k) itself would underflow.
double CountLogPmf(const CountDistribution& d, std::int64_t k);
// F(k) = Pr(X <= k), summed from the nearer tail so that neither tail loses its digits.
double CountCdf(const CountDistribution& d, std::int64_t k);
// The largest k with F(k) < q, that is one below the count at which F first reaches q; -1 when
// F(0) reaches q already.
std::int64_t CountBelowLevel(const CountDistribution& d, double q);
