/*
 * Counts domain errors in a thread-local record, through one process-wide handler that then
 * forwards to the handler it replaced.
 */
#include "thread_domain_errors.h"

#include <atomic>
#include <mutex>

#include "stats/math_domain_error.h"

namespace {

thread_local ThreadDomainErrors record;
std::atomic<MathDomainErrorHandler> replacedHandler{nullptr};

void CountOnReportingThread(const char* routine) {
  ++record.count;
  record.last = routine;
  const MathDomainErrorHandler replaced = replacedHandler.load(std::memory_order_acquire);
  if (replaced != nullptr) replaced(routine);
}

}  // namespace

void CountDomainErrorsPerThread() {
  static std::once_flag installed;
  // A second installation would get CountOnReportingThread back as the replaced handler, which
  // would then call itself without end.
  std::call_once(installed, [] {
    replacedHandler.store(SetMathDomainErrorHandler(CountOnReportingThread),
                          std::memory_order_release);
  });
}

const ThreadDomainErrors& DomainErrorsOfThisThread() {
  return record;
}
