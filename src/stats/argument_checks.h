// Argument checks shared by the distribution routines.
//
// The published algorithms define their results on a domain; outside it their formulas give
// a meaningless number or, in the searches and series, never finish. Where the library defines
// no result of its own for such an argument (0.0 below a distribution's support, 1.0 above it,
// the markers), our routines test it against that domain and refuse it: the refusal is reported
// through MathDomainError under the routine's name and the routine returns kUndefinedResult.
// The tests are written so that a NaN fails them.
#pragma once

#include <cmath>

#include "stats/markers.h"
#include "stats/math_domain_error.h"

// Reports a refused argument of `routine` and gives the value to return for it.
inline double RejectArguments(const char* routine) {
  MathDomainError(routine);
  return kUndefinedResult;
}

inline bool IsNan(double x) {
  return x != x;
}

// A number of degrees of freedom or a shape parameter: positive, and not NaN.
inline bool IsPositive(double x) {
  return x > 0.0;
}

// A positive finite value.
inline bool IsPositiveFinite(double x) {
  return x > 0.0 && x <= 1.7976931348623157e308;
}

// A probability: inside the closed interval [0, 1], and not NaN.
inline bool IsProbability(double p) {
  return p >= 0.0 && p <= 1.0;
}
