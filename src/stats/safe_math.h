// Guarded elementary functions.
//
// The published algorithms of the library (the normal, gamma, incomplete beta, t, chi-square, F
// and studentized range routines as published, and the families' formulas) call pow, sqrt, exp,
// log and log10 and divide through these wrappers. Each makes the tests listed with it, in that
// order; an argument outside the function's domain is reported through MathDomainError and the
// wrapper returns 0.0, so that a computation goes on with a defined value instead of a NaN or a
// floating-point trap. A NaN argument reaches the library function (pow, sqrt, log, log10, the
// division) unchanged; SafeExp returns 0.0 for it without a report.
//
// What the wrappers do not cover: the tail routines that carry small probabilities to full
// precision (normal_tail.cpp, gamma_tails.cpp, beta_tails.cpp, f_upper_tail.cpp,
// poisson_mixture.cpp, studentized_range_tails.cpp, noncentral_*.cpp, stirling.h, root_search.h)
// and the few lines of the others marked with them (log1p, expm1, lgamma, fma and the
// logarithms of the t and chi-square tails' start and search) call the standard library
// directly. Their arguments are checked first or are in range by construction: positive and
// finite where a logarithm or a square root is taken, and exponents that are finite, where
// exp's underflow to a subnormal or to 0 is the value wanted (SafeExp's floor at e^-708 would
// cut a tail of 1e-310 to 0) and its overflow cannot occur (the exponents are of probabilities
// and densities that are at most 1, or are tested first). A refused argument is reported by
// the routine itself through RejectArguments.
#pragma once

#include <cmath>
#include <cstdint>

#include "statmods/stats/math_domain_error.h"

// Smallest exponent passed to exp; e^-708 = 3.3e-308 is still a normal double.
inline constexpr double kExpLowerBound = -708.0;
// Largest exponent passed to exp; e^709 = 8.2e307 is still below the largest double.
inline constexpr double kExpUpperBound = 709.0;

// True when y survives the round trip through a 32-bit signed integer (truncation toward zero).
// The range test comes first so that the conversion never meets a value it cannot hold.
inline bool IsInt32Integral(double y) {
  return y >= -2147483648.0 && y < 2147483648.0 &&
         static_cast<double>(static_cast<std::int32_t>(y)) == y;
}

// x raised to y; a negative base with a non-integral exponent is a domain error.
inline double SafePow(double x, double y) {
  if (x < 0.0 && !IsInt32Integral(y)) {
    MathDomainError("SafePow");
    return 0.0;
  }
  return std::pow(x, y);
}

// Square root; a negative argument is a domain error (-0.0 is not negative).
inline double SafeSqrt(double x) {
  if (x < 0.0) {
    MathDomainError("SafeSqrt");
    return 0.0;
  }
  return std::sqrt(x);
}

// e raised to x: 0.0 without a report below kExpLowerBound (and for NaN, written as the negated
// test); a domain error above kExpUpperBound.
inline double SafeExp(double x) {
  if (!(x >= kExpLowerBound)) return 0.0;
  if (x > kExpUpperBound) {
    MathDomainError("SafeExp");
    return 0.0;
  }
  return std::exp(x);
}

// Natural logarithm; zero and negative arguments are domain errors.
inline double SafeLog(double x) {
  if (x <= 0.0) {
    MathDomainError("SafeLog");
    return 0.0;
  }
  return std::log(x);
}

// Decimal logarithm; zero and negative arguments are domain errors.
inline double SafeLog10(double x) {
  if (x <= 0.0) {
    MathDomainError("SafeLog10");
    return 0.0;
  }
  return std::log10(x);
}

// a divided by b; a zero divisor of either sign is a domain error.
inline double SafeDivide(double a, double b) {
  if (b == 0.0) {
    MathDomainError("SafeDivide");
    return 0.0;
  }
  return a / b;
}

// ln |Gamma(x)| as std::lgamma gives it, without its write of the global signgam: where the C
// library offers the reentrant lgamma_r (glibc) that one, so that threads computing
// distributions at once do not share a variable; elsewhere (the mingw build) std::lgamma.
inline double ReentrantLogGamma(double x) {
#if defined(__GLIBC__)
  int sign;
  return lgamma_r(x, &sign);
#else
  return std::lgamma(x);
#endif
}
