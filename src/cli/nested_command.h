// statmod nested: the nested analysis of variance of a worksheet.
#pragma once

#include "cli/command.h"

namespace statmod_cli {

void AddNestedCommand(CLI::App& app, CommandList& commands);

}  // namespace statmod_cli
