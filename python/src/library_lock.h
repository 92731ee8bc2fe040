// The library keeps state of its own (the record of domain errors, the modules' slots) and runs
// on one thread at a time. The binding releases the GIL while it computes, so that other Python
// threads go on; this lock keeps two computations of the library from running at once.
#pragma once

#include <pybind11/pybind11.h>

#include <mutex>

std::mutex& LibraryMutex();

// Releases the GIL, then holds the library for the scope. Never the other way round: a thread
// that holds the library never waits for the GIL.
class LibraryScope {
 public:
  LibraryScope() : lock_(LibraryMutex()) {}

 private:
  pybind11::gil_scoped_release release_;
  std::lock_guard<std::mutex> lock_;
};
