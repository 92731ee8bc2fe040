#include "cli/eval/eval_command.h"

#include <CLI/CLI.hpp>

namespace statmod_cli {

void AddEvalCommand(CLI::App& app, CommandList& commands) {
  CLI::App* eval = app.add_subcommand("eval", "evaluate one function of the distribution library");
  commands.push_back({eval, [] { return kExitUsage; }});
}

}  // namespace statmod_cli
