// statmod samplesize --json: the results of the instance as fields of its JSON document.
#pragma once

#include <nlohmann/json.hpp>

#include "modules/samplesize/sample_size_results.h"

namespace statmod_cli {

// The module's fields of the document (the runner adds module, status, message and outputs):
// the inputs, the method, the size and the exact figures beside it, and the power curve.
nlohmann::json SampleSizeResultsJson(const SampleSizeResults& results);

}  // namespace statmod_cli
