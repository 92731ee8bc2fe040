// The smallest size that meets a goal, for a goal that once met stays met as the size grows:
// found from the published size by steps that double outward until the goal changes between
// two sizes, then by halving that bracket. A size close to the published one costs a few
// evaluations; none is a walk from the smallest size.
#pragma once

#include <cstdint>

#include "common/missing_value.h"
#include "modules/samplesize/sample_size.h"

struct SizeBracket {
  // A size below the goal (least - 1 when even the least size meets it), and one that meets it,
  // at most `width` above (or kMissingInt when no size up to kLargestSampleSize meets it).
  long long failing;
  long long meeting;
};

// Brackets the first size that meets the goal from `start`, with steps that begin at firstStep
// and double, then halves the bracket until it is at most `width` wide.
template <typename Meets>
SizeBracket BracketSizeMeeting(std::int32_t start, std::int32_t least, Meets meets,
                               long long firstStep, long long width) {
  const auto largest = static_cast<long long>(kLargestSampleSize);
  long long n = start < least ? least : start;
  SizeBracket b{0, 0};
  if (meets(static_cast<std::int32_t>(n))) {
    b.meeting = n;
    for (long long step = firstStep;; step *= 2) {
      if (b.meeting == least) return {least - 1, least};
      long long probe = b.meeting - step;
      if (probe < least) probe = least;
      if (!meets(static_cast<std::int32_t>(probe))) {
        b.failing = probe;
        break;
      }
      b.meeting = probe;
    }
  } else {
    b.failing = n;
    for (long long step = firstStep;; step *= 2) {
      if (b.failing == largest) return {largest, kMissingInt};
      long long probe = b.failing + step;
      if (probe > largest) probe = largest;
      if (meets(static_cast<std::int32_t>(probe))) {
        b.meeting = probe;
        break;
      }
      b.failing = probe;
    }
  }
  while (b.meeting - b.failing > width) {
    const long long middle = b.failing + (b.meeting - b.failing) / 2;
    if (meets(static_cast<std::int32_t>(middle))) {
      b.meeting = middle;
    } else {
      b.failing = middle;
    }
  }
  return b;
}

// The smallest n in [least, kLargestSampleSize] with meets(n), searched from `start` with steps
// that begin at firstStep; kMissingInt when no n up to kLargestSampleSize meets it.
template <typename Meets>
std::int32_t FirstSizeMeeting(std::int32_t start, std::int32_t least, Meets meets,
                              long long firstStep = 1) {
  const SizeBracket b = BracketSizeMeeting(start, least, meets, firstStep, 1);
  return static_cast<std::int32_t>(b.meeting);
}
