/*
 * Derives lists, help text and JSON from a module's table of outputs. The functions keep no state
 * and follow the order of their input, be it the table or the requested types. Looking up a single
 * type goes through FindOutput, whose null result is handled by each caller here.
 */
#include "cli/output_table.h"

#include <cstdio>

namespace statmod_cli {

std::vector<int> DefaultOutputs(const std::vector<ModuleOutput>& outputs) {
  std::vector<int> types;
  for (const ModuleOutput& output : outputs) {
    if (output.shownByDefault) types.push_back(output.type);
  }
  return types;
}

std::string OutputTypeList(const std::vector<int>& types) {
  std::string text;
  // The separator goes before each number but the first, so an empty list gives an empty text.
  for (int type : types) text += (text.empty() ? "" : ", ") + std::to_string(type);
  return text;
}

std::string OutputTypeList(const std::vector<ModuleOutput>& outputs) {
  std::vector<int> types;
  for (const ModuleOutput& output : outputs) types.push_back(output.type);
  return OutputTypeList(types);
}

bool IsChartOutput(const std::vector<ModuleOutput>& outputs, int type) {
  const ModuleOutput* output = FindOutput(outputs, type);
  // A type that the table does not have is no chart.
  return output != nullptr && output->kind == OutputKind::kChart;
}

std::string OutputsHelp(const std::vector<ModuleOutput>& outputs) {
  std::string text = "Outputs (--outputs):\n";
  for (const ModuleOutput& output : outputs) {
    char type[16];
    // Types are right-aligned to four places, so that the names line up; the longest int still
    // fits the buffer.
    std::snprintf(type, sizeof type, "%4d  ", output.type);
    text += type + std::string(output.name) +
            (output.kind == OutputKind::kChart ? " (chart)" : "") + ": " + output.explanation +
            "\n";
  }
  return text;
}

nlohmann::json OutputsJson(const std::vector<ModuleOutput>& outputs,
                           const std::vector<int>& types) {
  nlohmann::json entries = nlohmann::json::array();
  for (int type : types) {
    const ModuleOutput* output = FindOutput(outputs, type);
    // Unknown types are left out, so the array can be shorter than `types`; a type given twice
    // appears twice.
    if (output == nullptr) continue;
    entries.push_back({{"type", output->type},
                       {"kind", output->kind == OutputKind::kChart ? "chart" : "text"},
                       {"name", output->name},
                       {"explanation", output->explanation}});
  }
  return entries;
}

}  // namespace statmod_cli
