// The results of a nested analysis instance as the fields of its JSON document.
#pragma once

#include <nlohmann/json.hpp>

#include "modules/nested/nested_results.h"
#include "modules/nested/record_results.h"

namespace statmod_cli {

// The module's fields (the runner adds the status and message of every module's document);
// withReml adds `reml` (the estimates computed when first asked for).
nlohmann::json NestedResultsJson(NestedResults& results, const NestedCaseResults& cases,
                                 bool withReml);

class JsonObjectWriter;

// The same fields written to the streamed document, the levels' and the cases' entries one by
// one, the cases' values read from the record of the slot's instance in place.
void WriteNestedResultsJson(NestedResults& results, int slot, bool withReml, JsonObjectWriter& out);

}  // namespace statmod_cli
