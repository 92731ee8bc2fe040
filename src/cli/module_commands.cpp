// The tool's table of module commands, made from the list of modules that the program is built
// with (statmods_modules.h is generated from it). Each module's cli_command.cpp defines
// Prefix##Command(); a module without one has no subcommand on the shared runner. A module's
// cli_subcommands.cpp defines Prefix##Subcommands(), which adds the subcommands it brings beside.
#include "cli/module_runner.h"
#include "statmods_modules.h"

namespace statmod_cli {

#define STATMODS_DECLARE_COMMAND(Prefix, folder) ModuleCommand& Prefix##Command();
STATMODS_FOR_EACH_COMMAND(STATMODS_DECLARE_COMMAND)
#undef STATMODS_DECLARE_COMMAND

#define STATMODS_DECLARE_SUBCOMMANDS(Prefix, folder) \
  void Prefix##Subcommands(CLI::App& app, CommandList& commands);
STATMODS_FOR_EACH_SUBCOMMANDS(STATMODS_DECLARE_SUBCOMMANDS)
#undef STATMODS_DECLARE_SUBCOMMANDS

std::vector<ModuleCommand*> ModuleCommands() {
  return {
#define STATMODS_COMMAND(Prefix, folder) &Prefix##Command(),
      STATMODS_FOR_EACH_COMMAND(STATMODS_COMMAND)
#undef STATMODS_COMMAND
  };
}

void AddModuleSubcommands(CLI::App& app, CommandList& commands) {
#define STATMODS_ADD_SUBCOMMANDS(Prefix, folder) Prefix##Subcommands(app, commands);
  STATMODS_FOR_EACH_SUBCOMMANDS(STATMODS_ADD_SUBCOMMANDS)
#undef STATMODS_ADD_SUBCOMMANDS
}

}  // namespace statmod_cli
