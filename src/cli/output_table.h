// What the tool makes of a module's table of outputs: the default outputs, the list of types, the
// help's lines and the JSON document's entries. The table itself is the module's descriptor's.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "plugin/module_descriptor.h"

namespace statmod_cli {

// The outputs shown when none are asked for.
std::vector<int> DefaultOutputs(const std::vector<ModuleOutput>& outputs);
// "1, 2, 8": the types of a table or a list.
std::string OutputTypeList(const std::vector<ModuleOutput>& outputs);
std::string OutputTypeList(const std::vector<int>& types);
// Whether the type is a chart of the table.
bool IsChartOutput(const std::vector<ModuleOutput>& outputs, int type);
// The help's list: each type with its name and what it shows, one line each.
std::string OutputsHelp(const std::vector<ModuleOutput>& outputs);
// The JSON entries of the outputs of the types (type, kind, name, explanation), in their order.
nlohmann::json OutputsJson(const std::vector<ModuleOutput>& outputs, const std::vector<int>& types);

}  // namespace statmod_cli
