// Evaluation at many points shared among the library's threads.
//
// The points are cut into contiguous ranges whose bounds depend on their number alone (at least
// 2^16 points a range, parallel::CaseRanges), and the ranges are evaluated on the library's
// thread count, the setting the nested analysis uses too; fewer points than two ranges are
// evaluated on the calling thread. Each point's value is computed as on one thread, by the same
// code from the same arguments, so the results are the same bit for bit for any thread count.
//
// A range stops at its first refused point. The refusal to report is the lowest refused point
// of all, the one a single pass from the first point would have stopped at; a range that begins
// beyond a refused point already found is skipped.
#pragma once

#include <atomic>
#include <cstddef>

#include "common/parallel_work.h"
#include "plugin/library_state.h"

// Calls evaluate(first, end) for ranges that cover [0, count), on the library's threads; each
// call returns its range's first refused point, or `end` when it refused none. Returns the lowest
// refused point, or `count`. The caller holds the library (LibraryScope).
template <typename RangeEvaluation>
std::size_t EvaluateInRanges(std::size_t count, const RangeEvaluation& evaluate) {
  const parallel::CaseRanges ranges(count);
  std::atomic<std::size_t> firstRefused{count};
  parallel::ForEachTask(ranges.count(), LibraryThreadCount(), [&](std::size_t r, unsigned) {
    const std::size_t first = ranges.begin(r);
    const std::size_t end = ranges.end(r);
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
