// The results of a nested analysis instance as one JSON document.
#pragma once

#include <string>

#include "modules/nested/nested_results.h"
#include "modules/nested/record_results.h"

namespace statmod_cli {

// statusMessage is the text the report shows for a nonzero status; withReml adds `reml` (the
// estimates computed when first asked for).
std::string NestedResultsJson(NestedResults& results, const NestedCaseResults& cases,
                              const std::string& statusMessage, bool withReml);

}  // namespace statmod_cli
