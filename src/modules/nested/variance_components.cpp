#include "modules/nested/variance_components.h"

#include <cstddef>
#include <vector>

namespace {

std::vector<double> AsDoubles(const int* values, int count) {
  return std::vector<double>(values, values + (count > 0 ? count : 0));
}

// Equates the mean squares to their expectations from the innermost source outwards; with
// `clamp`, a negative estimate is set to 0 and that 0 is what the outer sources use.
void SolveComponents(const double* ems, const double* meanSquares, const double* sourceDf,
                     int sourceCount, bool clamp, double* components) {
  const int S = sourceCount;
  auto k = [ems, S](int row, int source) { return ems[row * S + (S - 1 - source)]; };
  for (int a = S - 1; a >= 0; --a) {
    double own = k(a, a);
    if (sourceDf[a] <= 0 || own == 0.0) {
      components[a] = 0.0;
      continue;
    }
    double rest = meanSquares[a];
    for (int j = a + 1; j < S; ++j) rest -= k(a, j) * components[j];
    const double estimate = rest / own;
    components[a] = clamp && !(estimate > 0.0) ? 0.0 : estimate;
  }
}

}  // namespace

void EstimateVarianceComponents(const double* ems, const double* meanSquares,
                                const double* sourceDf, int sourceCount, double* components) {
  SolveComponents(ems, meanSquares, sourceDf, sourceCount, true, components);
}

void EstimateRawVarianceComponents(const double* ems, const double* meanSquares,
                                   const double* sourceDf, int sourceCount, double* components) {
  SolveComponents(ems, meanSquares, sourceDf, sourceCount, false, components);
}

void EstimateVarianceComponents(const double* ems, const double* meanSquares, const int* sourceDf,
                                int sourceCount, double* components) {
  const std::vector<double> df = AsDoubles(sourceDf, sourceCount);
  EstimateVarianceComponents(ems, meanSquares, df.data(), sourceCount, components);
}

void EstimateRawVarianceComponents(const double* ems, const double* meanSquares,
                                   const int* sourceDf, int sourceCount, double* components) {
  const std::vector<double> df = AsDoubles(sourceDf, sourceCount);
  EstimateRawVarianceComponents(ems, meanSquares, df.data(), sourceCount, components);
}
