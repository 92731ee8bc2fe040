// Poisson-weighted sums of incomplete beta functions, the series of the noncentral beta, F and t
// distributions: sum_j w_j I_x(c + j, b) and sum_j w_j (1 - I_x(c + j, b)) with the weights
// w_j = e^-mu mu^(j + s) / Gamma(j + s + 1), summed from the largest weight outward in both
// directions, so that a large noncentrality neither underflows the first weight nor needs
// thousands of terms before the ones that count.
#pragma once

#include "stats/beta_tails.h"

// Most terms of either direction; about 40 sqrt(mu) are needed, so this serves mu up to
// kMixtureMostMean, beyond which the sums are refused at once.
inline constexpr int kMixtureMostTerms = 4000000;
inline constexpr double kMixtureMostMean = 1.0e10;

struct MixtureSums {
  double lower;  // sum_j w_j I_x(c + j, b)
  double upper;  // sum_j w_j (1 - I_x(c + j, b))
};

// The two sums at the point (x, 1 - x) for weights of mean mu >= 0 shifted by s (0 <= s < 1),
// beta parameters c + j > 0 and b > 0. Each is a sum of positive terms, summed until what is left
// cannot change it. Returns false where BetaTails does not converge or the terms run out.
bool PoissonMixture(const BetaPoint& point, double mu, double s, double c, double b,
                    MixtureSums* sums);
