// What a module's command file gives statmod's shared runner: the module's options, its table
// from them to its dialogs' controls, its table of outputs, and a few hooks into the runner's
// phases where modules differ. The runner does the rest the same for every module (see
// module_runner.h).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

#include "cli/column_options.h"
#include "cli/option_table.h"
#include "plugin/module_descriptor.h"

namespace CLI {
class App;
}
namespace host {
class ReferenceHost;
class Worksheet;
struct CsvFormat;
}  // namespace host
namespace platform {
class AnsweringDriver;
}

namespace statmod_cli {

struct RunOptions;
class JsonObjectWriter;
class OutputFiles;

class ModuleCommand {
 public:
  virtual ~ModuleCommand() = default;

  // The subcommand: the module's name in the list of modules, and one line of help.
  virtual std::string name() const = 0;
  virtual std::string summary() const = 0;
  // The module's table of outputs, as its descriptor publishes it.
  virtual const std::vector<ModuleOutput>& outputs() const = 0;
  // Whether the module explains its outputs in words (its Explain entry); --explain is refused
  // for a module that does not.
  virtual bool explainsOutputs() const { return false; }
  // The outputs rendered when --outputs is not given, asked once the command line is read so
  // that they may follow the module's options; the table's default ones unless the module says
  // otherwise.
  virtual std::vector<int> defaultOutputs() const;
  // Whether the module analyses a worksheet (the subcommand then takes a CSV file); a module
  // that computes from its options alone has no file argument.
  virtual bool readsWorksheet() const { return true; }
  // Whether the module reads and computes on several threads; --threads is refused for a module
  // that does not. Those that read a worksheet do.
  virtual bool computesOnThreads() const { return readsWorksheet(); }

  // Adds the module's own options to its subcommand.
  virtual void AddOptions(CLI::App& command) = 0;
  // The table from the module's options to its dialogs' controls, which answers the dialogs of
  // the set-up, of the outputs' Options and of StoreResults.
  virtual const OptionTable& optionTable() const = 0;
  // A usage error in the module's options, empty when there is none; haveFile tells whether a
  // worksheet was given.
  virtual std::string CheckOptions(bool haveFile) const = 0;
  // What the module prints in place of a run when its options ask for a listing (statmod
  // distribution --list), as text or, with --json, as a JSON document; asked once CheckOptions
  // has passed. Nothing: run the instance.
  virtual std::optional<std::string> Listing(bool /*json*/) const { return std::nullopt; }

  // Reading the worksheet. Fills the worksheet used when no file is given; false with a message
  // when that fails.
  virtual bool LoadExample(host::Worksheet& worksheet, std::string& error) = 0;
  // A usage error for a column the module's options name that the worksheet does not hold
  // (naming the closest one it does), checked once the worksheet is read and before anything is
  // computed or printed; empty when there is none.
  virtual std::string CheckColumns(const host::Worksheet& /*worksheet*/) const { return {}; }
  // The columns the options name for the analysis, which the runner checks once the worksheet
  // is read and its columns renamed.
  virtual std::vector<UsedColumn> ColumnsUsed() const { return {}; }
  // Reads the worksheet file in a way of the module's own, with less than its columns, when the
  // outputs asked for allow it: true when it did, false to leave the import to the runner.
  virtual bool LoadWorksheetFile(const RunOptions& /*options*/, const host::CsvFormat& /*format*/,
                                 unsigned /*threads*/, host::Worksheet& /*worksheet*/) {
    return false;
  }

  // Configuring. A refusal of one of the module's dialogs' own rules in words for the command
  // line, after "option: " (option is the row of the refused control, null when no option fills
  // it); empty for the dialog's own message.
  virtual std::string RuleMessage(const platform::Refusal& /*refusal*/,
                                  const OptionControl* /*option*/) const {
    return std::string();
  }

  // Computing. Computes the instance that was set up in a way of the module's own (from the
  // summaries the worksheet holds); the default leaves the set-up's computation.
  virtual void ComputeInstance(host::ReferenceHost& /*host*/, int /*slot*/) {}
  // Runs the module's entries that store results into the worksheet; the option table answers
  // their dialogs (kDuringOwnEntry) and the runner reports their refusal. The driver is there
  // for what the table cannot answer (the questions they ask).
  virtual void StoreResults(host::ReferenceHost& /*host*/, int /*slot*/,
                            platform::AnsweringDriver& /*driver*/) {}

  // Writing. The message of a nonzero status, given its text as the report shows it: the module
  // may add what the worksheet tells about its cause (the column that is not there).
  virtual std::string StatusMessage(host::ReferenceHost& /*host*/, const std::string& text) const {
    return text;
  }
  // The worksheet column that the instance's nonzero status blames for holding text where a
  // number must be, empty when the status is about something else; the runner then says which
  // value of that column is not a number.
  virtual std::string ColumnThatMustBeNumeric(host::ReferenceHost& /*host*/, int /*slot*/) {
    return std::string();
  }
  // Writes the files the module's own options ask for once the outputs are rendered, each staged
  // in `files` (which replace their targets only once the run's standard output is written too);
  // a message naming the file when one cannot be written, else empty.
  virtual std::string WriteFiles(host::ReferenceHost& /*host*/, int /*slot*/,
                                 OutputFiles& /*files*/) {
    return {};
  }
  // Lines printed after the text outputs (what the reports leave unsaid); empty for none.
  virtual std::string TextNote(host::ReferenceHost& /*host*/, int /*slot*/) { return {}; }
  // The text printed for a text output that was rendered: the report the module delivered to the
  // host, unless the module prints it otherwise.
  virtual std::string TextOfOutput(host::ReferenceHost& host, int slot, int outputType);
  // The module's fields of the results' JSON document (an object); the runner adds the fields
  // that every module's document has (module, status, message, outputs).
  virtual nlohmann::json ResultsJson(host::ReferenceHost& host, int slot) = 0;
  // Writes those fields to the document as it is streamed; a module whose fields hold long
  // arrays (one value per case) writes them element by element. The default writes the members
  // of ResultsJson.
  virtual void WriteResultsJson(host::ReferenceHost& host, int slot, JsonObjectWriter& out);
};

}  // namespace statmod_cli
