// statmod eval: a calculator over the distribution library.
#pragma once

#include "cli/command.h"

namespace statmod_cli {

void AddEvalCommand(CLI::App& app, CommandList& commands);

}  // namespace statmod_cli
