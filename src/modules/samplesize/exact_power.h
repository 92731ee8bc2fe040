// The exact power of the design's test and the smallest size whose exact power reaches the goal.
// The tests: the one-sample t test of the mean (noncentral t), the chi-square test of the
// standard deviation, the exact binomial and Poisson tests of the counts with equal tails.
#pragma once

#include <cstdint>

#include "common/missing_value.h"
#include "modules/samplesize/sample_size.h"

// The probability that the test of the stated value at n observations rejects when the
// alternative is true; kMissingValue when the design has no alternative or n is too small.
double ExactPowerAt(const SampleSizeInputs& options, std::int32_t n);

struct ExactSize {
  // The smallest size whose exact power reaches the goal; kMissingInt when none up to
  // kLargestSampleSize does.
  std::int32_t size = kMissingInt;
  // For the counts: the size is the smallest from which the power stays at or above the goal.
  // Their power rises in a saw-tooth (the critical count moves in whole steps), so that some
  // smaller sizes may reach the goal too.
  bool sawTooth = false;
};

// The exact size of a power goal, searched from the published size.
ExactSize ExactSizeForPower(const SampleSizeInputs& options, std::int32_t published);

// The sizes beyond the last one below the goal through which the counts' search sees the power
// stay at or above it before it takes that size: at least kSawToothLeastRun, kSawToothPeriods
// saw-tooth periods (1 / min(p, 1 - p) sizes for a proportion, 1 / lambda for a Poisson mean
// below 1), and kSawToothBands times the width of the band in which the saw-tooth's low points
// cross the goal. That width is the drop of a tooth, one count's probability
// phi / (sqrt(n) s), over the rise of the power from one size to the next,
// phi (z_a + z_b) / (2 n): 2 sqrt(n) / (s (z_a + z_b)), s the standard deviation of one
// observation (z_a + z_b taken as at least 1).
inline constexpr std::int32_t kSawToothLeastRun = 32;
inline constexpr double kSawToothPeriods = 8.0;
inline constexpr double kSawToothBands = 1.0;
