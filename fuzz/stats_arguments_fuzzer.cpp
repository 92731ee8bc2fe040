// Fuzz target: every routine of the distribution library with raw doubles as its arguments
// (any bit pattern: NaNs, infinities, subnormals, huge and negative values), the first byte
// choosing the routine and, for the family routines, the family code.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stats/distributions.h"

namespace {

// Reads the next double of the input, or 0.5 once the input is used up.
double Next(const std::uint8_t*& data, std::size_t& size) {
  double value = 0.5;
  if (size >= sizeof(double)) {
    std::memcpy(&value, data, sizeof(double));
    data += sizeof(double);
    size -= sizeof(double);
  }
  return value;
}

volatile double sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int routine = data[0] % 32;
  const DistributionFamily family = static_cast<std::int8_t>(data[1]) % 24;
  data += 2;
  size -= 2;
  const double a = Next(data, size);
  const double b = Next(data, size);
  const double c = Next(data, size);
  const double d = Next(data, size);
  const double e = Next(data, size);
  double row[kFamilyRowLength] = {a, b, c, 0.0};
  double upper = 0.0;
  double lower = 0.0;
  switch (routine) {
    case 0:
      sink =
          SafePow(a, b) + SafeSqrt(a) + SafeExp(a) + SafeLog(a) + SafeLog10(a) + SafeDivide(a, b);
      break;
    case 1:
      sink = NormalCdf(a) + NormalCdfScaled(a, b, c);
      break;
    case 2:
      sink = NormalQuantile(a) + NormalQuantileScaled(a, b, c);
      break;
    case 3:
      sink = Gamma(a) + LogGamma(a);
      break;
    case 4:
      sink = IncompleteBeta(a, b, c);
      break;
    case 5:
      sink = StudentTCdf(a, b);
      break;
    case 6:
      sink = StudentTQuantile(a, b);
      break;
    case 7:
      sink = ChiSquareCdf(a, b);
      break;
    case 8:
      sink = ChiSquareQuantile(a, b);
      break;
    case 9:
      sink = FDensity(a, b, c);
      break;
    case 10:
      sink = FCdf(a, b, c);
      break;
    case 11:
      sink = FQuantile(a, b, c);
      break;
    case 12:
      sink = BetaQuantile(a, b, c);
      break;
    case 13:
      sink = NoncentralFCdf(a, b, c, d);
      break;
    case 14:
      sink = StudentizedRangeCdf(a, b, c, d);
      break;
    case 15:
      sink = StudentizedRangeQuantile(a, b, c);
      break;
    case 16:
      sink = StudentizedRangeStart(a, b, c);
      break;
    case 17:
      PrepareFamilyParameters(family, row, 1);
      sink = FamilyDensity(family, 0, row, e);
      break;
    case 18:
      PrepareFamilyParameters(family, row, 1);
      sink = FamilyCdf(family, 0, row, e);
      break;
    case 19:
      PrepareFamilyParameters(family, row, 1);
      sink = FamilyQuantile(family, 0, row, e);
      break;
    case 20:
      PrepareFamilyParameters(family, row, 1);
      sink = FamilyRange(family, 0, row, &upper, &lower) + upper + lower;
      break;
    case 21:
      PrepareFamilyParameters(family, row, 1);
      sink = FamilyCdfByQuadrature(family, 0, row, e);
      break;
    // The same routines with arguments drawn near their usual domains, where the searches and
    // sums do their work: probabilities in [0, 1] and moderate parameters.
    default: {
      const double u = std::fabs(std::fmod(a, 1.0));               // a probability (or NaN)
      const double small_b = std::fabs(std::fmod(b, 1.0)) * 50.0;  // degrees of freedom
      PrepareFamilyParameters(family, row, 1);
      sink = ChiSquareQuantile(u, small_b) + BetaQuantile(u, small_b, small_b + 0.5) +
             FQuantile(u, small_b + 1.0, small_b + 2.0) + StudentTQuantile(u, small_b + 1.0) +
             FamilyQuantile(family, 0, row, u);
      break;
    }
  }
  return 0;
}
