// The exact confidence interval that a size gives when the estimate falls on the stated value,
// and the smallest size whose interval is as narrow as a precision goal asks: the t interval of
// the mean (with the planned standard deviation), the chi-square interval of the standard
// deviation, the Clopper-Pearson interval of a proportion and Garwood's chi-square interval of a
// Poisson mean, each at the expected count n times the stated rate.
#pragma once

#include <cstdint>

#include "common/missing_value.h"
#include "modules/samplesize/sample_size.h"

// Clopper-Pearson limits come from the inverse incomplete beta function, whose time grows with
// its b parameter (about n): 1.7 ms at 10^5 (23 ms at 10^6). Up to this size the interval and
// the search for its size stay within a few milliseconds; beyond it there is none.
inline constexpr double kLargestClopperPearsonSize = 1.0e5;

struct ExactInterval {
  // The limits, kMissingValue for the open end of a one-sided interval (the lower side has a
  // lower limit only, the upper side an upper limit only).
  double lower = kMissingValue;
  double upper = kMissingValue;
  // The larger distance from the stated value to a limit: the half-width a precision goal
  // compares with. kMissingValue when there is no interval (n too small, or too large for the
  // Clopper-Pearson limits).
  double halfWidth = kMissingValue;
};

ExactInterval ExactIntervalAt(const SampleSizeInputs& options, std::int32_t n);

// The smallest size whose exact interval's half-width is at most the one the goal asks for
// (absolute, or relative to the stated value), searched from the size at which the half-width
// at the published size, shrinking as 1 / sqrt(n), would meet the goal; kMissingInt when no size
// up to kLargestSampleSize (kLargestClopperPearsonSize for a proportion) has it.
std::int32_t ExactSizeForPrecision(const SampleSizeInputs& options, std::int32_t published);
