// Sharing work among threads: ranges that cover the cases once, tasks run once each, a task's
// exception brought back to the caller.
#include "common/parallel_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

// Checks how cases are split into ranges and how tasks are handed to threads. The ranges must join
// without gap or overlap, whatever the thread count, and the task runner must run each task once
// and bring a failure back to the calling thread.
TEST(ParallelWork, RangesCoverTheCasesInOrderAndDependOnTheCountAlone) {
  struct Case {
    std::size_t cases;
    std::size_t mostRanges;
    std::size_t ranges;
  };
  const std::size_t per = parallel::kCasesPerRange;
  // The expected count is cases / kCasesPerRange rounded up, held to mostRanges (0 counts as 1)
  // and never above 256, as the last row shows with its limit of 1000. The 153 for 10000000 cases
  // ties the table to the constant's size.
  const Case table[] = {
      {0, 256, 0},          {1, 256, 1},           {per, 256, 1},
      {per + 1, 256, 2},    {per * 256, 256, 256}, {per * 256 + 1, 256, 256},
      {per * 4, 2, 2},      {per * 4 + 3, 2, 2},   {per * 4, 0, 1},
      {10000000, 256, 153}, {100000000, 256, 256}, {per * 300, 1000, 256},
  };
  for (const Case& c : table) {
    const parallel::CaseRanges ranges(c.cases, c.mostRanges);
    EXPECT_EQ(ranges.count(), c.ranges) << c.cases << " " << c.mostRanges;
    std::size_t next = 0;
    for (std::size_t r = 0; r < ranges.count(); ++r) {
      EXPECT_EQ(ranges.begin(r), next) << c.cases << " range " << r;
      EXPECT_GT(ranges.end(r), ranges.begin(r)) << c.cases << " range " << r;
      next = ranges.end(r);
    }
    EXPECT_EQ(next, c.cases);
  }
}

TEST(ParallelWork, EveryTaskRunsOnceOnAWorkerOfItsOwn) {
  for (unsigned threads : {0u, 1u, 2u, 7u, 64u}) {
    for (std::size_t tasks : {0u, 1u, 5u, 1000u}) {
      std::vector<std::atomic<int>> runs(tasks);
      std::atomic<unsigned> highestWorker{0};
      parallel::ForEachTask(tasks, threads, [&](std::size_t task, unsigned worker) {
        ++runs[task];
        unsigned seen = highestWorker;
        // A failed exchange reloads seen, so the loop ends once another worker has stored a number
        // at least as high.
        while (worker > seen && !highestWorker.compare_exchange_weak(seen, worker)) {
        }
      });
      for (std::size_t t = 0; t < tasks; ++t) EXPECT_EQ(runs[t], 1) << threads << " " << t;
      // With no tasks the highest worker stays 0, so WorkersFor must answer at least 1 even then.
      EXPECT_LT(highestWorker, parallel::WorkersFor(tasks, threads)) << threads << " " << tasks;
    }
  }
}

TEST(ParallelWork, AnExceptionOfATaskReachesTheCaller) {
  for (unsigned threads : {1u, 4u}) {
    std::atomic<int> finished{0};
    EXPECT_THROW(parallel::ForEachTask(100, threads,
                                       [&](std::size_t task, unsigned) {
                                         if (task == 10) throw std::runtime_error("task 10");
                                         ++finished;
                                       }),
                 std::runtime_error);
    // Task 10 throws before it counts itself, so 100 cannot be reached.
    EXPECT_LT(finished, 100);
  }
}

}  // namespace
