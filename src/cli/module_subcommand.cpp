// The subcommand of a module on the shared runner: the options every module has, the module's
// own, and the help's list of its outputs.
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/module_runner.h"
#include "cli/output_table.h"
#include "cli/usage_messages.h"

namespace statmod_cli {

void AddModuleCommand(CLI::App& app, ModuleCommand& module, CommandList& commands) {
  auto options = std::make_shared<RunOptions>();
  options->outputs = DefaultOutputs(module.outputs());
  const bool worksheet = module.readsWorksheet();
  CLI::App* command = app.add_subcommand(
      module.name(), worksheet ? module.summary() + " of a CSV worksheet" : module.summary());
  if (worksheet) {
    command->add_option("file", options->file,
                        "CSV worksheet (first line the column names), - for standard input; the "
                        "bundled example when omitted");
  }
  if (worksheet) {
    command->add_option("--separator", options->separator,
                        "the character between fields: ',' (the default), ';', '|', tab ...");
    command->add_flag("--decimal-comma", options->decimalComma,
                      "numbers are written with a decimal comma (2,5); needs another separator "
                      "than ','");
    command
        ->add_option("--rename", options->renames,
                     "OLD=NEW: use the column named OLD in the file as NEW (for a name an "
                     "analysis cannot use, such as 'tensile strength'); repeatable")
        ->allow_extra_args(false);
  }
  module.AddOptions(*command);
  CLI::Option* outputs =
      command
          ->add_option("--outputs", options->outputs,
                       "outputs to render (" + OutputTypeList(module.outputs()) + "; the default " +
                           OutputTypeList(DefaultOutputs(module.outputs())) +
                           "; text outputs are printed, charts written with --charts)")
          ->delimiter(',');
  command->add_flag("--json", options->json, "print the results as one JSON document");
  // --threads and --explain serve the modules that compute on threads and that explain their
  // outputs. For any other module they are still read, but left out of its help (an empty
  // group), so that the run refuses them by name instead of as unknown options.
  const std::string kUnlisted;
  CLI::Option* threads =
      command
          ->add_option("--threads", options->threads,
                       "threads that read the worksheet and compute (default: STATMODS_THREADS, "
                       "or one per processor the process may run on); the results are the same "
                       "for any")
          ->check(WholeNumber(1, kMostThreads, "a count of threads"));
  if (!module.computesOnThreads()) threads->group(kUnlisted);
  CLI::Option* explain = command->add_flag(
      "--explain", options->explain,
      "print each rendered output's explanation after it (text, not with --json)");
  if (!module.explainsOutputs()) explain->group(kUnlisted);
  command->add_option(
      "--charts", options->chartDirectory,
      "write each rendered chart as DIR/" + module.name() + "-N.svg (DIR is made when missing)");
  const ModuleCommand* described = &module;
  command->footer([described] { return OutputsHelp(described->outputs()); });
  ModuleCommand* runner = &module;
  commands.push_back({command, [runner, options, outputs] {
                        if (outputs->count() == 0) options->outputs = runner->defaultOutputs();
                        return RunModule(*runner, *options);
                      }});
}

}  // namespace statmod_cli
