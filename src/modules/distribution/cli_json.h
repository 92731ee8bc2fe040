// The distribution module's fields of the tool's JSON document: the family and, for valid
// results, each row's parameters, moments, display range, values, quantiles and table.
#pragma once

#include <nlohmann/json.hpp>

#include "modules/distribution/distribution_results.h"

namespace statmod_cli {

nlohmann::json DistributionResultsFields(const DistributionResults& results);

}  // namespace statmod_cli
