// The results of a nested analysis instance as one JSON document.
#pragma once

#include <string>

#include "modules/nested/cli_results.h"

namespace statmod_cli {

// statusMessage is the text the report shows for a nonzero status; withReml adds `reml`.
std::string NestedResultsJson(const nested_tool::NestedResults& results,
                              const std::string& statusMessage, bool withReml = false);

}  // namespace statmod_cli
