// statmod explain-fit: the explanations of a polynomial fit's outputs from the record the fit
// filled, given as a JSON document.
#pragma once

#include "cli/command.h"

namespace statmod_cli {

// Adds the subcommand and its runner.
void AddExplainFitCommand(CLI::App& app, CommandList& commands);

}  // namespace statmod_cli
