#include "cli/eval/eval_accuracy.h"

namespace statmod_cli {

namespace {

const EvalAccuracy kAccuracies[] = {
#include "cli/eval/eval_accuracy.inc"
};

}  // namespace

const EvalAccuracy* EvalAccuracies(std::size_t* count) {
  *count = sizeof(kAccuracies) / sizeof(kAccuracies[0]);
  return kAccuracies;
}

}  // namespace statmod_cli
