// Evaluation at many points shared among the library's threads.
//
// The points are cut into short contiguous ranges, which the threads take in turn, so that a
// thread that meets costlier points (a quantile's iterations, a continued fraction far in a tail)
// holds up none of the others. A thread costs tens of microseconds to start, some thousands of
// the cheapest points, so a thread is started only for every kPointsPerThread points, up to the
// library's thread count (the setting the nested analysis uses too); fewer points are evaluated
// on the calling thread. Each point's value is computed as on one thread, by the same code from
// the same arguments, so the results are the same bit for bit for any thread count.
//
// A range stops at its first refused point. The refusal to report is the lowest refused point
// of all, the one a single pass from the first point would have stopped at; a range that begins
// beyond a refused point already found is skipped.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "common/parallel_work.h"
#include "plugin/library_state.h"

// Points a range holds (the last one fewer).
inline constexpr std::size_t kPointsPerRange = 4096;
// Points for each thread started, at the least: below it the cheapest functions (a normal
// density, some ten nanoseconds a point) lose more in starting threads than they gain.
inline constexpr std::size_t kPointsPerThread = 16384;

// Calls evaluate(first, end) for ranges that cover [0, count), on the library's threads; each
// call returns its range's first refused point, or `end` when it refused none. Returns the lowest
// refused point, or `count`. The caller holds the library (LibraryScope).
template <typename RangeEvaluation>
std::size_t EvaluateInRanges(std::size_t count, const RangeEvaluation& evaluate) {
  const std::size_t rangeCount = (count + kPointsPerRange - 1) / kPointsPerRange;
  const std::size_t threads = std::max<std::size_t>(
      1, std::min<std::size_t>(LibraryThreadCount(), count / kPointsPerThread));
  std::atomic<std::size_t> firstRefused{count};
  parallel::ForEachTask(rangeCount, static_cast<unsigned>(threads), [&](std::size_t r, unsigned) {
    const std::size_t first = r * kPointsPerRange;
    const std::size_t end = std::min(count, first + kPointsPerRange);
    if (first > firstRefused.load(std::memory_order_relaxed)) return;
    const std::size_t refused = evaluate(first, end);
    if (refused >= end) return;
    std::size_t lowest = firstRefused.load(std::memory_order_relaxed);
    while (refused < lowest &&
           !firstRefused.compare_exchange_weak(lowest, refused, std::memory_order_relaxed)) {
    }
  });
  return firstRefused.load(std::memory_order_relaxed);
}
