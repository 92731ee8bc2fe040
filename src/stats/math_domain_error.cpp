#include "stats/math_domain_error.h"

#include <atomic>

namespace {

// The count and the name in relaxed order: each is read and written whole, and nothing
// else is published through them; the normal path, which reports nothing, never touches them.
std::atomic<unsigned long> errorCount{0};
std::atomic<const char*> lastRoutine{""};
std::atomic<MathDomainErrorHandler> errorHandler{nullptr};

}  // namespace

void MathDomainError(const char* routine) {
  const char* name = routine != nullptr ? routine : "";
  errorCount.fetch_add(1, std::memory_order_relaxed);
  lastRoutine.store(name, std::memory_order_relaxed);
  const MathDomainErrorHandler handler = errorHandler.load(std::memory_order_acquire);
  if (handler != nullptr) handler(name);
}

unsigned long MathDomainErrorCount() {
  return errorCount.load(std::memory_order_relaxed);
}

const char* LastMathDomainError() {
  return lastRoutine.load(std::memory_order_relaxed);
}

void ResetMathDomainErrors() {
  errorCount.store(0, std::memory_order_relaxed);
  lastRoutine.store("", std::memory_order_relaxed);
}

MathDomainErrorHandler SetMathDomainErrorHandler(MathDomainErrorHandler handler) {
  return errorHandler.exchange(handler, std::memory_order_acq_rel);
}
