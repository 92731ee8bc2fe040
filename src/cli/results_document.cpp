#include "cli/results_document.h"

#include <utility>

#include "cli/module_command.h"
#include "cli/output_table.h"

namespace statmod_cli {

std::string ResultsDocument(const ModuleCommand& module, const std::vector<int>& rendered,
                            int status, const std::string& message, nlohmann::json fields) {
  using nlohmann::json;
  json document = fields.is_object() ? std::move(fields) : json::object();
  document["module"] = module.name();
  document["status"] = status;
  document["message"] = status == 0 ? json(nullptr) : json(message);
  document["outputs"] = OutputsJson(module.outputs(), rendered);
  return document.dump();
}

}  // namespace statmod_cli
