// statmod eval: a calculator over the distribution library.
#pragma once

#include <cstdio>

#include "cli/command.h"

namespace statmod_cli {

// Adds the subcommand "eval": statmod eval NAME ARG... prints one value; with no NAME it runs
// RunEvalLines on standard input and output.
void AddEvalCommand(CLI::App& app, CommandList& commands);

// The batch form: reads lines "NAME ARG..." from input and writes one line for each to output,
// the value(s) or an error text; errors are also reported, with their line numbers, to errors.
// Returns kExitUsage if any line was in error, else kExitValid.
int RunEvalLines(std::FILE* input, std::FILE* output, std::FILE* errors);

}  // namespace statmod_cli
