// The JSON document of a module's results, with the fields that every module's document has,
// streamed as it is produced (json_writer.h).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/json_writer.h"

namespace statmod_cli {

class ModuleCommand;

// Writes module (its name), status (the instance's status code, 0 for valid results), message
// (the status's text, null for valid results), the module's fields as `fields` writes them, and
// outputs (the outputs rendered: type, kind, name and explanation from the module's table of
// outputs), with nlohmann-json's own escaping. Returns the members where texts that are not
// UTF-8 were written as U+FFFD (the document's "notes" say so too).
std::vector<std::string> WriteResultsDocument(std::ostream& out, const ModuleCommand& module,
                                              const std::vector<int>& rendered, int status,
                                              const std::string& message,
                                              const std::function<void(JsonObjectWriter&)>& fields);

}  // namespace statmod_cli
