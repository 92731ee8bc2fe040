// The accuracy of each function of statmod eval, as the accuracy report of bench/stats measured
// it against the reference values of tests/stats (generated into eval_accuracy.inc).
#pragma once

#include <cstddef>

namespace statmod_cli {

struct EvalAccuracy {
  const char* routine;
  int family;  // the family code for the family routines, -1 for the others
  const char* claimed;
  const char* measured;
};

// Every entry, in the order of the report.
const EvalAccuracy* EvalAccuracies(std::size_t* count);

}  // namespace statmod_cli
