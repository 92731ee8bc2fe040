// The smallest size that meets a goal, for a goal that once met stays met as the size grows:
// found from the published size by steps that double outward until the goal changes between
// two sizes, then by halving that bracket. A size close to the published one costs a few
// evaluations; none is a walk from the smallest size.
#pragma once

#include <cstdint>

#include "common/missing_value.h"
#include "modules/samplesize/sample_size.h"

// The smallest n in [least, kLargestSampleSize] with meets(n), searched from `start`;
// kMissingInt when no n up to kLargestSampleSize meets it.
template <typename Meets>
std::int32_t FirstSizeMeeting(std::int32_t start, std::int32_t least, Meets meets) {
  const auto largest = static_cast<long long>(kLargestSampleSize);
  long long n = start < least ? least : start;
  long long failing = 0;  // a size that does not meet the goal, below `meeting`
  long long meeting = 0;
  if (meets(static_cast<std::int32_t>(n))) {
    meeting = n;
    for (long long step = 1;; step *= 2) {
      if (meeting == least) return static_cast<std::int32_t>(least);
      long long probe = meeting - step;
      if (probe < least) probe = least;
      if (!meets(static_cast<std::int32_t>(probe))) {
        failing = probe;
        break;
      }
      meeting = probe;
    }
  } else {
    failing = n;
    for (long long step = 1;; step *= 2) {
      if (failing == largest) return kMissingInt;
      long long probe = failing + step;
      if (probe > largest) probe = largest;
      if (meets(static_cast<std::int32_t>(probe))) {
        meeting = probe;
        break;
      }
      failing = probe;
    }
  }
  while (meeting - failing > 1) {
    const long long middle = failing + (meeting - failing) / 2;
    if (meets(static_cast<std::int32_t>(middle))) {
      meeting = middle;
    } else {
      failing = middle;
    }
  }
  return static_cast<std::int32_t>(meeting);
}
