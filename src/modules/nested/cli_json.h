// The results of a nested analysis instance as the fields of its JSON document.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

#include "modules/nested/cli_results.h"
#include "modules/nested/component_intervals.h"

namespace statmod_cli {

class JsonObjectWriter;

// The module's fields (the runner adds the status and message of every module's document);
// intervalLevel is the confidence level of the components' intervals; withReml adds `reml`;
// withLongArrays false leaves out the entries of every level and case (levels, residuals,
// fitted).
nlohmann::json NestedResultsJson(const nested_tool::NestedResults& results,
                                 double intervalLevel = kDefaultIntervalLevel,
                                 bool withReml = false, bool withLongArrays = true);

// The same fields written to the streamed document, the levels and cases one by one; with the
// record, the cases' residuals and fitted values are read from its blocks (results without them,
// ReadNestedResultsWithoutCaseValues), else from the results.
void WriteNestedResultsJson(const nested_tool::NestedResults& results, double intervalLevel,
                            bool withReml, JsonObjectWriter& out, std::uint8_t* record = nullptr);

}  // namespace statmod_cli
