// The confidence intervals of the variance components as the tool shows them: a short text
// section and the JSON document's `intervals`.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "modules/nested/cli_results.h"
#include "modules/nested/component_intervals.h"

namespace nested_tool {

// The interval of every source's component at `level`; none when the status is not 0.
std::vector<ComponentInterval> NestedComponentIntervals(const NestedResults& results, double level);

}  // namespace nested_tool

namespace statmod_cli {

// A table of the intervals, each with its method; a component without one says why. Empty when
// the status is not 0.
std::string ComponentIntervalsText(const nested_tool::NestedResults& results, double level);

// Per source: its name, the moment estimate, the level, the method, the limits, the chi-square
// degrees of freedom where the method has them, whether a limit was set to 0, and the reason when
// there is no interval (`noInterval`).
nlohmann::json ComponentIntervalsJson(const nested_tool::NestedResults& results, double level);

}  // namespace statmod_cli
