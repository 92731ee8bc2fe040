// The results of a nested analysis instance as the fields of its JSON document.
#pragma once

#include <nlohmann/json.hpp>

#include "modules/nested/cli_results.h"
#include "modules/nested/component_intervals.h"

namespace statmod_cli {

// The module's fields (the runner adds the status and message of every module's document);
// intervalLevel is the confidence level of the components' intervals; withReml adds `reml`.
nlohmann::json NestedResultsJson(const nested_tool::NestedResults& results,
                                 double intervalLevel = kDefaultIntervalLevel,
                                 bool withReml = false);

}  // namespace statmod_cli
