// The results of a nested analysis instance as one JSON document.
#pragma once

#include <string>

#include "modules/nested/cli_results.h"
#include "modules/nested/component_intervals.h"

namespace statmod_cli {

// statusMessage is the text the report shows for a nonzero status; intervalLevel the confidence
// level of the components' intervals; withReml adds `reml`.
std::string NestedResultsJson(const nested_tool::NestedResults& results,
                              const std::string& statusMessage,
                              double intervalLevel = kDefaultIntervalLevel, bool withReml = false);

}  // namespace statmod_cli
