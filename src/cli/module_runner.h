// statmod's shared runner: one subcommand per module of the list, run the way a host runs an
// instance.
#pragma once

#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/module_command.h"
#include "host/csv_import.h"
#include "host/module_entries.h"

namespace statmod_cli {

// The options every module's subcommand has.
struct RunOptions {
  std::string file;             // CSV worksheet; empty: the module's example
  std::string separator = ",";  // one character, or "tab"
  bool decimalComma = false;
  std::vector<int> outputs;
  bool json = false;
  std::string chartDirectory;
  bool explain = false;  // print each rendered output's explanation after it
  // Threads for reading the worksheet and for the analysis; 0: STATMODS_THREADS, or else one
  // per processor the process may run on.
  int threads = 0;
  // The worksheet's columns renamed for the run (--rename OLD=NEW, repeatable).
  std::vector<std::string> renames;
};

// The most threads --threads and STATMODS_THREADS take.
constexpr int kMostThreads = 1024;

// The threads the options ask for (0 for the default), or a usage error in `error`: --threads
// when given, else the environment's STATMODS_THREADS (environment, the variable's value or
// nullptr when it is not set).
int ThreadsAskedFor(const RunOptions& options, const char* environment, std::string& error);

// The CSV format that --separator and --decimal-comma give; their usage error, empty when
// there is none.
std::string ReadCsvFormat(const std::string& separator, bool decimalComma, host::CsvFormat& format);

// Adds the module's subcommand (the shared options and the module's own) and its runner.
void AddModuleCommand(CLI::App& app, ModuleCommand& module, CommandList& commands);

// Runs one instance of the module in five phases: reads the worksheet (after checking the
// options), configures the instance (the set-up dialogs and the outputs' Options answered from
// the option table), computes it (in the module's own way where it has one, then its stores into
// the worksheet), renders the outputs asked for (writing the charts) and writes the module's
// files and the text outputs or the JSON document. Returns the exit status.
int RunModule(ModuleCommand& module, const RunOptions& options);

// The explanation of an output of the instance in `slot`, through the module's Explain entry;
// empty when the module gives none.
std::string OutputExplanation(const host::ModuleEntries& entries, int slot, int outputType);

// Every module command of the program, in the order of the list of modules. Defined by
// module_commands.cpp, which each program compiles against its own list.
std::vector<ModuleCommand*> ModuleCommands();

// Adds the subcommands that modules bring beside their run on the shared runner, in the order of
// the list of modules. Defined by module_commands.cpp, as ModuleCommands is.
void AddModuleSubcommands(CLI::App& app, CommandList& commands);

}  // namespace statmod_cli
