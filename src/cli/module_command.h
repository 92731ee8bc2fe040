// What a module's command file gives statmod's shared runner: the module's options, how they
// answer its dialogs, and its results as JSON. The runner does the rest the same for every
// module (worksheet, set-up through the dialogs, outputs' options, rendering, charts, exit
// status).
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}
namespace host {
class ReferenceHost;
class Worksheet;
}  // namespace host
namespace platform {
class AnsweringDriver;
}

namespace statmod_cli {

struct RunOptions;

class ModuleCommand {
 public:
  virtual ~ModuleCommand() = default;

  // The subcommand: the module's name in the list of modules, and one line of help.
  virtual std::string name() const = 0;
  virtual std::string summary() const = 0;
  // The output types the module renders (text outputs below 8, charts from 8 on), and those
  // rendered when --outputs is not given.
  virtual std::vector<int> outputTypes() const = 0;
  virtual std::vector<int> defaultOutputs() const = 0;

  // Whether the module analyses a worksheet (the subcommand then takes a CSV file); a module
  // that computes from its options alone has no file argument.
  virtual bool readsWorksheet() const { return true; }

  // Whether the module explains any of its outputs in words; --explain is refused when not.
  virtual bool explainsOutputs() const { return true; }

  // Adds the module's own options to its subcommand.
  virtual void AddOptions(CLI::App& command) = 0;
  // A usage error in the module's options, empty when there is none; haveFile tells whether a
  // worksheet was given.
  virtual std::string CheckOptions(bool haveFile) const = 0;
  // Runs the module without an instance, once its options are checked, when its input holds more
  // than the instance's record can: the module prints what it can itself and returns the exit
  // status. -1 (the default) runs through the instance as usual.
  virtual int RunWithoutInstance(const RunOptions& /*options*/) { return -1; }
  // Fills the worksheet used when no file is given; false with a message when that fails.
  virtual bool LoadExample(host::Worksheet& worksheet, std::string& error) = 0;
  // Answers of the module's set-up dialogs (Configure).
  virtual void AnswerSetUp(platform::AnsweringDriver& driver) = 0;
  // The output types whose Options the runner calls once the instance is set up, and the
  // answers of the dialog of each, given just before its Options runs.
  virtual std::vector<int> OptionOutputs() const = 0;
  virtual void AnswerOptions(int outputType, platform::AnsweringDriver& driver) = 0;
  // Runs the module's entries that change the worksheet (storing results), answering their
  // dialogs, once the instance is set up and its options are set; a message when one refused
  // (the runner then stops with exit status 2), else empty.
  virtual std::string ChangeWorksheet(host::ReferenceHost& /*host*/, int /*slot*/,
                                      platform::AnsweringDriver& /*driver*/) {
    return {};
  }
  // A dialog's refusal as a command-line message: the option that caused it and what it takes.
  // A message the module does not know is returned as it is.
  virtual std::string CommandLineMessage(const std::string& refusal) const { return refusal; }
  // The message of a nonzero status, given its text as the report shows it: the module may add
  // what the worksheet tells about its cause (the column that is not there).
  virtual std::string StatusMessage(host::ReferenceHost& /*host*/, const std::string& text) const {
    return text;
  }
  // Writes the files the module's own options ask for once the outputs are rendered; a message
  // when one cannot be written, else empty.
  virtual std::string WriteFiles(host::ReferenceHost& /*host*/, int /*slot*/) { return {}; }
  // Lines printed after the text outputs (what the reports leave unsaid); empty for none.
  virtual std::string TextNote(host::ReferenceHost& /*host*/, int /*slot*/) { return {}; }
  // The instance's results as one JSON document; statusMessage is the text of a nonzero status.
  virtual std::string ResultsJson(host::ReferenceHost& host, int slot,
                                  const std::string& statusMessage) = 0;
  // The worksheet column that the instance's nonzero status blames for holding text where a
  // number must be, empty when the status is about something else; the runner then says which
  // value of that column is not a number.
  virtual std::string ColumnThatMustBeNumeric(host::ReferenceHost& /*host*/, int /*slot*/) {
    return std::string();
  }
};

}  // namespace statmod_cli
