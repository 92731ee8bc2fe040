/*
 * Cuts cases into ranges and deals numbered tasks to threads from one shared atomic counter, so
 * that a slow task holds up only its own worker. The calling thread works beside the pool as
 * worker 0. The first exception caught is kept under a mutex and rethrown once the pool has been
 * joined.
 */
#include "common/parallel_work.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace parallel {

CaseRanges::CaseRanges(std::size_t caseCount, std::size_t mostRanges)
    : caseCount_(caseCount), count_(0), length_(kCasesPerRange) {
  if (mostRanges < 1) mostRanges = 1;
  if (mostRanges > kMostRanges) mostRanges = kMostRanges;
  if (caseCount > kCasesPerRange * mostRanges) {
    // Rounding up keeps the count within mostRanges: 20,000,000 cases in at most 256 ranges give a
    // length of 78,125 and 256 ranges, while 65,537 cases keep the length 65,536 and make two.
    length_ = (caseCount + mostRanges - 1) / mostRanges;
  }
  count_ = (caseCount + length_ - 1) / length_;
}

unsigned WorkersFor(std::size_t taskCount, unsigned threads) {
  if (threads < 1) threads = 1;
  if (taskCount < threads) threads = taskCount > 0 ? static_cast<unsigned>(taskCount) : 1;
  return threads;
}

void ForEachTask(std::size_t taskCount, unsigned threads,
                 const std::function<void(std::size_t task, unsigned worker)>& work) {
  const unsigned workers = WorkersFor(taskCount, threads);
  if (workers == 1) {
    for (std::size_t task = 0; task < taskCount; ++task) work(task, 0);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  auto run = [&](unsigned worker) {
    for (std::size_t task; (task = next.fetch_add(1)) < taskCount;) {
      try {
        work(task, worker);
      } catch (...) {
        std::lock_guard<std::mutex> hold(failureLock);
        if (!failure) failure = std::current_exception();
        next = taskCount;  // the tasks not begun are left
      }
    }
  };
  std::vector<std::thread> pool;
  // A failed start must not leave the function here: destroying a std::thread that is still
  // joinable ends the process, so the joins below have to be reached.
  try {
    pool.reserve(workers - 1);
    for (unsigned worker = 1; worker < workers; ++worker) pool.emplace_back(run, worker);
  } catch (const std::exception&) {
    // Fewer threads than asked for (std::system_error, or no memory for the list): the ones
    // started and this one do the work.
  }
  run(0);
  for (std::thread& thread : pool) thread.join();
  // No lock is needed to read failure, since the joins have ended every other thread that could
  // write it.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace parallel
