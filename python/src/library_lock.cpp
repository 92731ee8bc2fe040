/*
 * Gives all callers the same mutex, a function-local static.
 */
#include "library_lock.h"

std::mutex& LibraryMutex() {
  static std::mutex mutex;
  return mutex;
}
