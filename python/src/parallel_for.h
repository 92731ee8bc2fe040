// Work over the elements of arrays split among threads, for the binding's own passes over whole
// columns (scanning, copying), which touch nothing of the library's state. Small counts run on
// the calling thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// At least this many elements per thread: below it a thread costs more than it saves.
inline constexpr std::size_t kElementsPerThread = 1 << 20;
// At most this many threads: a pass over memory gains little beyond.
inline constexpr unsigned kMostThreads = 16;

// Calls body(first, end) for consecutive ranges that cover [0, count), in parallel.
template <typename Body>
void ParallelFor(std::size_t count, const Body& body) {
  const std::size_t hardware =
      std::max(1u, std::min(kMostThreads, std::thread::hardware_concurrency()));
  const std::size_t threads =
      std::max<std::size_t>(1, std::min(hardware, count / kElementsPerThread));
  if (threads == 1) {
    body(std::size_t{0}, count);
    return;
  }
  std::vector<std::thread> workers;
  const std::size_t step = (count + threads - 1) / threads;
  for (std::size_t first = step; first < count; first += step) {
    workers.emplace_back(
        [&body, first, step, count] { body(first, std::min(count, first + step)); });
  }
  body(std::size_t{0}, std::min(count, step));
  for (std::thread& worker : workers) worker.join();
}
