// Fuzz target: every routine of the distribution library with raw doubles as its arguments
// (any bit pattern: NaNs, infinities, subnormals, huge and negative values), the first byte
// choosing the routine and, for the family routines, the family code.
//
// Beside crashes and sanitizer reports, the routines' contract is the oracle: a distribution
// function's value outside [0, 1] that is not a marker, or a NaN that no MathDomainError report
// announced, is a finding (abort).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

// Aborts on a probability that is neither in [0, 1] nor a reported marker.
void CheckProbability(const char* routine, double value) {
  const bool marker = value == kUndefinedResult || value == kMissingValue;
  if (marker && MathDomainErrorCount() > 0) return;
  if (marker && value == kMissingValue) return;  // the families' documented marker
  if (!(value >= 0.0 && value <= 1.0)) {
    std::fprintf(stderr, "%s gave %.17g, not a probability\n", routine, value);
    std::abort();
  }
}

// Aborts on a NaN result that no report announced.
void CheckNotSilentNan(const char* routine, double value) {
  if (value != value && MathDomainErrorCount() == 0) {
    std::fprintf(stderr, "%s gave an unreported NaN\n", routine);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int routine = data[0] % 40;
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
  ResetMathDomainErrors();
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
      CheckProbability("IncompleteBeta", sink);
      break;
    case 5:
      sink = StudentTCdf(a, b);
      CheckProbability("StudentTCdf", sink);
      break;
    case 6:
      sink = StudentTQuantile(a, b);
      CheckNotSilentNan("StudentTQuantile", sink);
      break;
    case 7:
      sink = ChiSquareCdf(a, b);
      CheckProbability("ChiSquareCdf", sink);
      break;
    case 8:
      sink = ChiSquareQuantile(a, b);
      CheckNotSilentNan("ChiSquareQuantile", sink);
      break;
    case 9:
      sink = FDensity(a, b, c);
      break;
    case 10:
      sink = FCdf(a, b, c);
      CheckProbability("FCdf", sink);
      break;
    case 11:
      sink = FQuantile(a, b, c);
      CheckNotSilentNan("FQuantile", sink);
      break;
    case 12:
      sink = BetaQuantile(a, b, c);
      CheckProbability("BetaQuantile", sink);
      break;
    case 13:
      sink = NoncentralFCdf(a, b, c, d);
      CheckProbability("NoncentralFCdf", sink);
      break;
    case 14:
      sink = StudentizedRangeCdf(a, b, c, d);
      CheckProbability("StudentizedRangeCdf", sink);
      break;
    case 15:
      sink = StudentizedRangeQuantile(a, b, c);
      CheckNotSilentNan("StudentizedRangeQuantile", sink);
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
      CheckProbability("FamilyCdf", sink);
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
    case 22:
      sink = FUpperTail(a, b, c);
      CheckProbability("FUpperTail", sink);
      break;
    case 23:
      sink = NormalUpperTail(a);
      CheckProbability("NormalUpperTail", sink);
      sink = NormalMillsRatio(a);
      CheckNotSilentNan("NormalMillsRatio", sink);
      break;
    case 24:
      sink = ChiSquareUpperTail(a, b);
      CheckProbability("ChiSquareUpperTail", sink);
      break;
    case 25:
      sink = NoncentralTCdf(a, b, c);
      CheckProbability("NoncentralTCdf", sink);
      break;
    case 26:
      sink = NoncentralTUpperTail(a, b, c);
      CheckProbability("NoncentralTUpperTail", sink);
      break;
    case 27:
      sink = NoncentralFUpperTail(a, b, c, d);
      CheckProbability("NoncentralFUpperTail", sink);
      break;
    case 28:
      sink = StudentizedRangeUpperTail(a, b, c);
      CheckProbability("StudentizedRangeUpperTail", sink);
      break;
    case 29:
      PrepareFamilyParameters(family, row, 1);
      sink = FamilySurvival(family, 0, row, e);
      CheckProbability("FamilySurvival", sink);
      break;
    case 30:
      // a family's name from the rest of the input, any bytes
      sink = static_cast<double>(
          FindFamilyByName(std::string_view(reinterpret_cast<const char*>(data), size)));
      break;
    // The same routines with arguments drawn near their usual domains, where the searches and
    // sums do their work: probabilities in [0, 1] and moderate parameters.
    default: {
      const double u = std::fabs(std::fmod(a, 1.0));               // a probability (or NaN)
      const double small_b = std::fabs(std::fmod(b, 1.0)) * 50.0;  // degrees of freedom
      PrepareFamilyParameters(family, row, 1);
      sink = ChiSquareQuantile(u, small_b) + BetaQuantile(u, small_b, small_b + 0.5) +
             FQuantile(u, small_b + 1.0, small_b + 2.0) + StudentTQuantile(u, small_b + 1.0) +
             FamilyQuantile(family, 0, row, u) +
             NoncentralTCdf(std::fmod(c, 50.0), small_b + 0.1, std::fmod(d, 40.0));
      break;
    }
  }
  return 0;
}
