// The distribution module's results as the tool's JSON document.
#pragma once

#include <string>

#include "modules/distribution/distribution_results.h"

namespace statmod_cli {

// statusMessage is the text of the instance's nonzero status, empty for valid results.
std::string DistributionResultsJson(const DistributionResults& results,
                                    const std::string& statusMessage);

}  // namespace statmod_cli
