// The two values that the distribution routines return where a function has no value.
#pragma once

#include <limits>

#include "statmods/common/missing_value.h"

// Result at a point where a function has no value (the pole of Gamma, the t quantile for zero
// degrees of freedom, a family's density outside its support, an argument our checks refuse):
// the lowest finite double, which no routine computes as a value. Compared for equality.
inline constexpr double kUndefinedResult = -std::numeric_limits<double>::max();

// kMissingValue (-32768.0, common/missing_value.h) is the other marker: the families return it
// where the host's convention for a blank result applies (see families.h).
