// statmod explain-fit: the explanations of a polynomial fit's outputs from the record the fit
// filled, given as a JSON document. The tool plays the host: it fills a record of its own,
// attaches it to a slot and asks the module's Explain entry for each output.
#include "modules/polyfit/cli_explain_fit.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/module_runner.h"
#include "cli/output_table.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "modules/polyfit/cli_fit_record.h"
#include "modules/polyfit/descriptor.h"
#include "modules/polyfit/record.h"
#include "plugin/entries.h"
#include "plugin/string_object.h"

namespace statmod_cli {
namespace {

constexpr int kSlot = 0;

struct ExplainFitOptions {
  std::string file;
  std::vector<int> outputs;
};

// The document's text: the file, or standard input for "-"; false with a message when it
// cannot be read.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) error = "cannot read standard input";
    return error.empty();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

// The fit's outputs, as the module's table of outputs lists them: "1 to 12".
std::string OutputRange() {
  const std::vector<ModuleOutput>& outputs = PolyfitModule().outputs;
  if (outputs.empty()) return "none";
  return std::to_string(outputs.front().type) + " to " + std::to_string(outputs.back().type);
}

// A usage error in the outputs asked for, empty when there is none.
std::string CheckOutputs(const std::vector<int>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const int type = outputs[i];
    if (FindOutput(PolyfitModule().outputs, type) == nullptr) {
      return "--outputs: " + std::to_string(type) + " is not an output of the polynomial fit (" +
             OutputRange() + " are)";
    }
    if (std::find(outputs.begin(), outputs.begin() + static_cast<std::ptrdiff_t>(i), type) !=
        outputs.begin() + static_cast<std::ptrdiff_t>(i)) {
      return "--outputs: output " + std::to_string(type) + " is asked for more than once";
    }
  }
  return std::string();
}

// The message of a JSON parser's refusal (bad syntax, a number beyond the doubles) without the
// parser's own tag ("[json.exception...] ").
std::string ParseMessage(const nlohmann::json::exception& error) {
  std::string what = error.what();
  const std::size_t tag = what.find("] ");
  return tag == std::string::npos ? what : what.substr(tag + 2);
}

int RunExplainFit(const ExplainFitOptions& options) {
  const std::string usage = CheckOutputs(options.outputs);
  if (!usage.empty()) {
    std::cerr << "statmod: " << usage << '\n';
    return kExitUsage;
  }
  std::string text;
  std::string error;
  if (!ReadText(options.file, text, error)) {
    std::cerr << "statmod: " << error << '\n';
    return kExitUsage;
  }
  const std::string source = options.file == "-" ? "standard input" : options.file;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& refusal) {
    std::cerr << "statmod: " << source << " is not a JSON document: " << ParseMessage(refusal)
              << '\n';
    return kExitUsage;
  }

  host::ReferenceHost referenceHost;
  const host::ModuleEntries& entries = host::Module("polyfit");
  referenceHost.SetRecordModule(kSlot, entries);
  PolyfitRecordView record(referenceHost.record(kSlot));
  // The two names are string objects that the fit (here the tool) put into the record; they go
  // with it.
  struct Names {
    PolyfitRecordView record;
    ~Names() {
      ClearStringObject(record.column(polyfit_layout::kResponseColumn).name());
      ClearStringObject(record.column(polyfit_layout::kPredictorColumn).name());
    }
  } names{record};
  error = ReadFitRecord(document, options.outputs, record);
  if (!error.empty()) {
    std::cerr << "statmod: " << source << ": " << error << '\n';
    return kExitUsage;
  }
  std::vector<char> nameBuffer(kNameBufferSize, 0);
  entries.attach(kSlot, record.base(), referenceHost.instanceHost(kSlot), nameBuffer.data(), 0, 0);

  for (std::size_t i = 0; i < options.outputs.size(); ++i) {
    const int type = options.outputs[i];
    std::string explanation = statmod_cli::OutputExplanation(entries, kSlot, type);
    // An explanation ends its paragraphs with empty lines; one empty line parts two outputs.
    while (!explanation.empty() && explanation.back() == '\n') explanation.pop_back();
    std::cout << (i > 0 ? "\n" : "") << "Output " << type << ":\n" << explanation << '\n';
  }
  return StandardOutputWritten() ? kExitValid : kExitUsage;
}

std::string FieldList() {
  std::string list;
  for (const std::string& name : FitRecordFieldNames()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

}  // namespace

void AddExplainFitCommand(CLI::App& app, CommandList& commands) {
  auto options = std::make_shared<ExplainFitOptions>();
  options->outputs = DefaultOutputs(PolyfitModule().outputs);
  CLI::App* command = app.add_subcommand(
      "explain-fit", "the explanations in words of a polynomial fit's outputs, from its record");
  command->footer([] { return OutputsHelp(PolyfitModule().outputs); });
  command->footer(
      "The record is a JSON object with the fields the fit leaves: " + FieldList() +
      ". Each output needs the fields its explanation reads; fitSignificance is null for a fit "
      "that was not tested.");
  command
      ->add_option("record", options->file, "the fit's record as a JSON file, - for standard input")
      ->required();
  command
      ->add_option("--outputs", options->outputs,
                   "outputs to explain (" + OutputRange() + ", the default all)")
      ->delimiter(',');
  commands.push_back({command, [options] { return RunExplainFit(*options); }});
}

}  // namespace statmod_cli
