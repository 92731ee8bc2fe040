/*
 * Streams one JSON object member by member, with the module's own fields between the shared head
 * and the list of rendered outputs.
 */
#include "cli/results_document.h"

#include "cli/module_command.h"
#include "cli/output_table.h"

namespace statmod_cli {

std::vector<std::string> WriteResultsDocument(
    std::ostream& out, const ModuleCommand& module, const std::vector<int>& rendered, int status,
    const std::string& message, const std::function<void(JsonObjectWriter&)>& fields) {
  using nlohmann::json;
  JsonObjectWriter writer(out);
  writer.Member("module", module.name());
  writer.Member("status", status);
  // The member is written either way; a text passed along with status 0 is dropped.
  writer.Member("message", status == 0 ? json(nullptr) : json(message));
  fields(writer);
  writer.Member("outputs", OutputsJson(module.outputs(), rendered));
  std::vector<std::string> replaced = writer.Finish();
  out << '\n';
  return replaced;
}

}  // namespace statmod_cli
