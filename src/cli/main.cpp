// statmod: the statistical analysis modules from the command line.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>

#include "cli/bus_error_exit.h"
#include "cli/command.h"
#include "cli/eval/eval_command.h"
#include "cli/module_runner.h"
#include "cli/staged_file.h"
#include "cli/usage_messages.h"

int main(int argc, char** argv) {
  statmod_cli::ExitOnShortenedInput();
  statmod_cli::RemoveTemporariesOnSignals();
  CLI::App app{"statmod: statistical analysis modules from the command line"};
  app.require_subcommand(1);
  statmod_cli::CommandList commands;
  for (statmod_cli::ModuleCommand* module : statmod_cli::ModuleCommands()) {
    statmod_cli::AddModuleCommand(app, *module, commands);
  }
  statmod_cli::AddEvalCommand(app, commands);
  statmod_cli::AddModuleSubcommands(app, commands);
  app.set_version_flag("--version", "statmod " STATMODS_VERSION);
  // The first word that is not an option names the subcommand.
  if (argc > 1 && argv[1][0] != '-') {
    std::string known;
    bool found = false;
    for (const statmod_cli::CommandRunner& command : commands) {
      found = found || command.subcommand->get_name() == argv[1];
      known += (known.empty() ? "" : ", ") + command.subcommand->get_name();
    }
    if (!found) {
      std::cerr << "statmod: unknown subcommand '" << argv[1] << "' (" << known << " are)\n";
      return statmod_cli::kExitUsage;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& error) {
    return app.exit(error);
  } catch (const CLI::CallForAllHelp& error) {
    return app.exit(error);
  } catch (const CLI::CallForVersion& error) {
    return app.exit(error);
  } catch (const CLI::ParseError& error) {
    std::cerr << "statmod: " << statmod_cli::ParseErrorMessage(app, error) << '\n';
    return statmod_cli::kExitUsage;
  }
  try {
    for (const statmod_cli::CommandRunner& command : commands) {
      if (!command.subcommand->parsed()) continue;
      // An empty value would leave the option at its default without a word.
      const std::string empty = statmod_cli::EmptyValueError(*command.subcommand);
      if (!empty.empty()) {
        std::cerr << "statmod: " << empty << '\n';
        return statmod_cli::kExitUsage;
      }
      return command.run();
    }
  } catch (const std::exception& error) {
    std::cerr << "statmod: " << error.what() << '\n';
    return statmod_cli::kExitUsage;
  }
  return statmod_cli::kExitUsage;
}
