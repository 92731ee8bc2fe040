/*
 * Replaces global operator new and delete with malloc and free, plus a counter that refuses one
 * chosen call.
 */
#include "support/failing_new.h"

#include <cstdlib>
#include <new>

namespace {

int failAt = 0;  // 0: not armed
int calls = 0;

}  // namespace

namespace testing_support {

void FailNewAt(int k) {
  failAt = k;
  calls = 0;
}

int NewCallsSinceInjection() {
  return calls;
}

FailureInjection NewFailures() {
  return {"operator new", FailNewAt, NewCallsSinceInjection};
}

}  // namespace testing_support

void* operator new(std::size_t size) {
  // Calls are counted only while armed; with failAt = 3 the third throws and the fourth succeeds.
  if (failAt > 0 && ++calls == failAt) throw std::bad_alloc();
  // malloc(0) may return null, which would pass for exhausted memory.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
