#include "thread_domain_errors.h"

#include <atomic>
#include <mutex>

#include "stats/math_domain_error.h"

namespace {

thread_local unsigned long reportCount = 0;
thread_local const char* lastReporter = "";
std::atomic<MathDomainErrorHandler> replacedHandler{nullptr};

void CountOnReportingThread(const char* routine) {
  ++reportCount;
  lastReporter = routine;
  const MathDomainErrorHandler replaced = replacedHandler.load(std::memory_order_acquire);
  if (replaced != nullptr) replaced(routine);
}

}  // namespace

void CountDomainErrorsPerThread() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    replacedHandler.store(SetMathDomainErrorHandler(CountOnReportingThread),
                          std::memory_order_release);
  });
}

unsigned long DomainErrorsOnThisThread() {
  return reportCount;
}

const char* LastDomainErrorOnThisThread() {
  return lastReporter;
}
