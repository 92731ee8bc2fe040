// statmod samplesize --json: the results of the instance as one JSON document.
#pragma once

#include <string>

#include "modules/samplesize/sample_size_results.h"

namespace statmod_cli {

// statusMessage is the text of a nonzero status.
std::string SampleSizeResultsJson(const SampleSizeResults& results,
                                  const std::string& statusMessage);

}  // namespace statmod_cli
