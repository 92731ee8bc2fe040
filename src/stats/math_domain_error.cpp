#include "stats/math_domain_error.h"

namespace {

unsigned long errorCount = 0;
const char* lastRoutine = "";
MathDomainErrorHandler errorHandler = nullptr;

}  // namespace

void MathDomainError(const char* routine) {
  ++errorCount;
  lastRoutine = routine != nullptr ? routine : "";
  if (errorHandler != nullptr) errorHandler(lastRoutine);
}

unsigned long MathDomainErrorCount() {
  return errorCount;
}

const char* LastMathDomainError() {
  return lastRoutine;
}

void ResetMathDomainErrors() {
  errorCount = 0;
  lastRoutine = "";
}

MathDomainErrorHandler SetMathDomainErrorHandler(MathDomainErrorHandler handler) {
  MathDomainErrorHandler previous = errorHandler;
  errorHandler = handler;
  return previous;
}
