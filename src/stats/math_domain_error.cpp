#include "stats/math_domain_error.h"

namespace {

unsigned long error_count = 0;
const char* last_routine = "";
MathDomainErrorHandler error_handler = nullptr;

}  // namespace

void MathDomainError(const char* routine) {
  ++error_count;
  last_routine = routine != nullptr ? routine : "";
  if (error_handler != nullptr) error_handler(last_routine);
}

unsigned long MathDomainErrorCount() {
  return error_count;
}

const char* LastMathDomainError() {
  return last_routine;
}

void ResetMathDomainErrors() {
  error_count = 0;
  last_routine = "";
}

MathDomainErrorHandler SetMathDomainErrorHandler(MathDomainErrorHandler handler) {
  MathDomainErrorHandler previous = error_handler;
  error_handler = handler;
  return previous;
}
