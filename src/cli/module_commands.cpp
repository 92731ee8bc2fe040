// The tool's table of module commands, made from the list of modules that the program is built
// with (statmods_modules.h is generated from it). Each module's cli_command.cpp defines
// Prefix##Command(); a module without one has no subcommand.
#include "cli/module_runner.h"
#include "statmods_modules.h"

namespace statmod_cli {

#define STATMODS_DECLARE_COMMAND(Prefix, folder) ModuleCommand& Prefix##Command();
STATMODS_FOR_EACH_COMMAND(STATMODS_DECLARE_COMMAND)
#undef STATMODS_DECLARE_COMMAND

std::vector<ModuleCommand*> ModuleCommands() {
  return {
#define STATMODS_COMMAND(Prefix, folder) &Prefix##Command(),
      STATMODS_FOR_EACH_COMMAND(STATMODS_COMMAND)
#undef STATMODS_COMMAND
  };
}

}  // namespace statmod_cli
