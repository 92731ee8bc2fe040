// The JSON document of a module's results, with the fields that every module's document has.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace statmod_cli {

class ModuleCommand;

// The module's fields (an object) with module (its name), status (the instance's status code, 0
// for valid results), message (the status's text, null for valid results) and outputs (the
// outputs rendered: type, kind, name and explanation from the module's table of outputs),
// written with nlohmann-json's own escaping.
std::string ResultsDocument(const ModuleCommand& module, const std::vector<int>& rendered,
                            int status, const std::string& message, nlohmann::json fields);

}  // namespace statmod_cli
