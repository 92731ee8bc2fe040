// Whole-number tests and roundings that forgive the round-off of a few floating-point steps.
//
// Axis scaling divides and multiplies by powers of ten: 30 * 0.1 is 3.0000000000000004 and
// 0.3 / 0.1 is 2.9999999999999996. A value within kRoundOff (relative, at least absolute) of a
// whole number is taken as that number before it is floored, ceiled or tested.
#pragma once

#include <cmath>

#include "chart/chart_constants.h"

namespace chart_round_off {

inline double Slack(double x) {
  double magnitude = std::fabs(x);
  return chart_constants::kRoundOff * (magnitude > 1.0 ? magnitude : 1.0);
}

inline double NearestWhole(double x) {
  return std::floor(x + chart_constants::kRoundingOffset);
}

inline bool IsWhole(double x) {
  return std::fabs(x - NearestWhole(x)) <= Slack(x);
}

inline double Floor(double x) {
  return IsWhole(x) ? NearestWhole(x) : std::floor(x);
}

inline double Ceil(double x) {
  return IsWhole(x) ? NearestWhole(x) : std::ceil(x);
}

// True when a and b agree to the round-off.
inline bool Same(double a, double b) {
  double magnitude = std::fabs(a) > std::fabs(b) ? std::fabs(a) : std::fabs(b);
  return std::fabs(a - b) <= chart_constants::kRoundOff * magnitude;
}

}  // namespace chart_round_off
