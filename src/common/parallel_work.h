// Work over many cases shared among threads.
//
// The cases are cut into ranges whose bounds depend on the number of cases alone, never on the
// number of threads; a sum formed per range and added up in range order therefore comes out the
// same, bit for bit, on one thread or on fifteen. Up to kCasesPerRange cases make one range, so
// that small data are summed in one sequence from the first case to the last.
#pragma once

#include <cstddef>
#include <functional>

namespace parallel {

// Cases per range, at the least.
constexpr std::size_t kCasesPerRange = std::size_t{1} << 16;
// The most ranges the cases are cut into (more cases make longer ranges).
constexpr std::size_t kMostRanges = 256;

// The cases [0, caseCount) cut into ranges: their number and their bounds.
class CaseRanges {
 public:
  // mostRanges (at least 1) bounds the number of ranges below kMostRanges, for work that keeps
  // an array per range.
  explicit CaseRanges(std::size_t caseCount, std::size_t mostRanges = kMostRanges);

  std::size_t count() const { return count_; }
  std::size_t begin(std::size_t range) const { return range * length_; }
  std::size_t end(std::size_t range) const {
    const std::size_t e = (range + 1) * length_;
    return e < caseCount_ ? e : caseCount_;
  }

 private:
  std::size_t caseCount_;
  std::size_t count_;
  std::size_t length_;
};

// Runs work(task, worker) for every task of [0, taskCount) on up to `threads` threads, the
// caller's among them, and returns when all are done. Each thread (worker 0 .. threads-1, the
// caller is 0) takes the next task not yet taken, so a worker meets its tasks in ascending order.
// When fewer threads can be started than asked for, the ones there are do the work. An exception
// thrown by a task stops the tasks not yet begun and is thrown again here once every thread has
// stopped.
void ForEachTask(std::size_t taskCount, unsigned threads,
                 const std::function<void(std::size_t task, unsigned worker)>& work);

// The threads worth starting for taskCount tasks: at most threads, at most taskCount, at least 1.
unsigned WorkersFor(std::size_t taskCount, unsigned threads);

}  // namespace parallel
