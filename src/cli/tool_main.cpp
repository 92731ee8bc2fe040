/*
 * Registers the module commands and the eval command with one CLI11 parser, parses the arguments
 * and runs the one subcommand they name. Control comes back as an exit status: help and version
 * requests take CLI11's own, while a refused command line or an exception from a command ends in
 * kExitUsage with a "statmod: " line on standard error.
 */
#include "cli/tool_main.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>

#include "cli/command.h"
#include "cli/eval/eval_command.h"
#include "cli/module_runner.h"
#include "cli/usage_messages.h"

namespace statmod_cli {

int RunTool(int argc, char** argv) {
  CLI::App app{"statmod: statistical analysis modules from the command line"};
  app.require_subcommand(1);
  CommandList commands;
  for (ModuleCommand* module : ModuleCommands()) {
    AddModuleCommand(app, *module, commands);
  }
  AddEvalCommand(app, commands);
  AddModuleSubcommands(app, commands);
  app.set_version_flag("--version", "statmod " STATMODS_VERSION);
  // The first word that is not an option names the subcommand.
  if (argc > 1 && argv[1][0] != '-') {
    std::string known;
    bool found = false;
    for (const CommandRunner& command : commands) {
      found = found || command.subcommand->get_name() == argv[1];
      known += (known.empty() ? "" : ", ") + command.subcommand->get_name();
    }
    if (!found) {
      std::cerr << "statmod: unknown subcommand '" << argv[1] << "' (" << known << " are)\n";
      return kExitUsage;
    }
  }
  try {
    // Help and version requests arrive as exceptions derived from CLI::ParseError, so their
    // handlers must stand before the general one, or they would be reported as usage errors.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& error) {
    return app.exit(error);
  } catch (const CLI::CallForAllHelp& error) {
    return app.exit(error);
  } catch (const CLI::CallForVersion& error) {
    return app.exit(error);
  } catch (const CLI::ParseError& error) {
    std::cerr << "statmod: " << ParseErrorMessage(app, error) << '\n';
    return kExitUsage;
  }
  try {
    for (const CommandRunner& command : commands) {
      if (!command.subcommand->parsed()) continue;
      // An empty value would leave the option at its default without a word.
      const std::string empty = EmptyValueError(*command.subcommand);
      if (!empty.empty()) {
        std::cerr << "statmod: " << empty << '\n';
        return kExitUsage;
      }
      // The parser admits exactly one subcommand, so the first parsed entry is the only one to
      // run. The call stays inside the try so that a std::exception from it becomes a message and
      // a status.
      return command.run();
    }
  } catch (const std::exception& error) {
    std::cerr << "statmod: " << error.what() << '\n';
    return kExitUsage;
  }
  return kExitUsage;
}

}  // namespace statmod_cli
