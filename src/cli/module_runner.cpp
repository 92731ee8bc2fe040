#include "cli/module_runner.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include "cli/tool_driver.h"
#include "host/csv_import.h"
#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "host/svg_chart.h"
#include "plugin/analysis_record.h"
#include "plugin/output_types.h"
#include "plugin/status_text.h"

namespace statmod_cli {
namespace {

constexpr int kSlot = 0;

std::string OutputList(const std::vector<int>& types) {
  std::ostringstream text;
  for (std::size_t i = 0; i < types.size(); ++i) text << (i > 0 ? ", " : "") << types[i];
  return text.str();
}

// A directory that exists and takes files.
bool IsWritableDirectory(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) return false;
  const std::filesystem::path probe = std::filesystem::path(path) / ".statmod-write-test";
  std::ofstream file(probe);
  if (!file) return false;
  file.close();
  std::filesystem::remove(probe, error);
  return true;
}

// Makes the chart directory, with its parents, when it does not exist yet.
bool MakeChartDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return IsWritableDirectory(path);
}

// The worksheet given as "-": the CSV text on standard input, read in large pieces (a stream
// iterator's byte at a time took seconds for a few hundred megabytes).
host::CsvImportResult ImportStandardInput(host::Worksheet& worksheet,
                                          const host::CsvFormat& format) {
  std::string text;
  std::vector<char> buffer(std::size_t{1} << 20);
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), stdin)) > 0;) {
    text.append(buffer.data(), got);
  }
  return host::ImportCsvText(text, worksheet, format);
}

// The CSV format of the options; a usage error in them, empty when there is none.
std::string ReadFormat(const RunOptions& options, host::CsvFormat& format) {
  if (options.separator == "tab" || options.separator == "\\t") {
    format.separator = '\t';
  } else if (options.separator.size() == 1) {
    format.separator = options.separator[0];
  } else {
    return "--separator: give one character, or tab";
  }
  format.decimalComma = options.decimalComma;
  const std::string error = host::CheckCsvFormat(format);
  if (error.empty()) return error;
  return (format.decimalComma && format.separator == ',' ? "--decimal-comma: " : "--separator: ") +
         error;
}

// How the separator is given on the command line.
std::string SeparatorOption(char separator) {
  return separator == '\t' ? std::string("--separator tab")
                           : "--separator '" + std::string(1, separator) + "'";
}

// A usage error in the outputs asked for, empty when there is none.
std::string CheckOutputs(const ModuleCommand& module, const RunOptions& options) {
  const std::vector<int> known = module.outputTypes();
  for (std::size_t i = 0; i < options.outputs.size(); ++i) {
    const int type = options.outputs[i];
    if (std::find(known.begin(), known.end(), type) == known.end()) {
      return "output " + std::to_string(type) + " is not an output of " + module.summary() + " (" +
             OutputList(known) + " are)";
    }
    if (std::find(options.outputs.begin(), options.outputs.begin() + i, type) !=
        options.outputs.begin() + i) {
      return "--outputs: output " + std::to_string(type) + " is asked for more than once";
    }
    if (type >= kOutputFirstChart && options.chartDirectory.empty()) {
      return "--outputs: output " + std::to_string(type) +
             " is a chart; give --charts DIR to have it written";
    }
  }
  return std::string();
}

// Writes the SVG of every chart output that was rendered; false (with a message) when the
// directory cannot be written.
bool WriteCharts(host::ReferenceHost& referenceHost, const std::string& module,
                 const RunOptions& options) {
  for (int type : options.outputs) {
    if (type < kOutputFirstChart) continue;
    const host::StoredChart* chart = referenceHost.charts().Latest(kSlot, type);
    if (chart == nullptr) continue;
    const std::string path =
        options.chartDirectory + "/" + module + "-" + std::to_string(type) + ".svg";
    std::ofstream file(path, std::ios::binary);
    file << host::RenderChartSvg(*chart);
    file.close();
    if (!file) {
      std::cerr << "statmod: cannot write " << path << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

int RunModule(ModuleCommand& module, const RunOptions& options) {
  const std::string usage = module.CheckOptions(!options.file.empty());
  if (!usage.empty()) {
    std::cerr << "statmod: " << usage << '\n';
    return kExitUsage;
  }
  if (options.explain && !module.explainsOutputs()) {
    std::cerr << "statmod: --explain: statmod " << module.name()
              << " has no explanations of its outputs\n";
    return kExitUsage;
  }
  if (!options.chartDirectory.empty() && !MakeChartDirectory(options.chartDirectory)) {
    std::cerr << "statmod: cannot write charts into " << options.chartDirectory
              << ": not a writable directory\n";
    return kExitUsage;
  }
  host::CsvFormat format;
  const std::string formatUsage = ReadFormat(options, format);
  if (!formatUsage.empty()) {
    std::cerr << "statmod: " << formatUsage << '\n';
    return kExitUsage;
  }
  const std::string outputUsage = CheckOutputs(module, options);
  if (!outputUsage.empty()) {
    std::cerr << "statmod: " << outputUsage << '\n';
    return kExitUsage;
  }
  const int ownRun = module.RunWithoutInstance(options);
  if (ownRun >= 0) return ownRun;

  host::ReferenceHost referenceHost;
  std::vector<std::string> notNumbers;  // per column, from the import
  if (options.file.empty()) {
    std::string error;
    if (!module.LoadExample(referenceHost.worksheet(), error)) {
      std::cerr << "statmod: the bundled example cannot be read: " << error << '\n';
      return kExitUsage;
    }
  } else {
    host::CsvImportResult imported =
        options.file == "-" ? ImportStandardInput(referenceHost.worksheet(), format)
                            : host::ImportCsvFile(options.file, referenceHost.worksheet(), format);
    if (!imported.ok) {
      std::cerr << "statmod: " << imported.message;
      if (imported.likelySeparator != 0) {
        std::cerr << " (" << SeparatorOption(imported.likelySeparator) << ")";
      }
      std::cerr << '\n';
      return kExitUsage;
    }
    notNumbers = imported.notNumbers;
  }

  ToolDriver driver;
  module.AnswerSetUp(driver);
  const host::ModuleEntries& entries = host::Module(module.name());
  host::NewInstanceResult instance = host::CreateInstance(referenceHost, entries, kSlot);
  if (!instance.configured) {
    std::cerr << "statmod: "
              << (driver.refusal().empty() ? "set-up cancelled"
                                           : module.CommandLineMessage(driver.refusal()))
              << '\n';
    return kExitUsage;
  }
  for (int type : module.OptionOutputs()) {
    module.AnswerOptions(type, driver);
    std::int32_t result = 0;
    void* chartSpec = type >= kOutputFirstChart ? referenceHost.chartSpec(kSlot, type) : nullptr;
    entries.options(referenceHost.outputWindow(kSlot), kSlot, type, chartSpec, 0, 0, &result);
    if (!driver.refusal().empty()) {
      std::cerr << "statmod: " << module.CommandLineMessage(driver.refusal()) << '\n';
      return kExitUsage;
    }
  }

  const std::string changeError = module.ChangeWorksheet(referenceHost, kSlot, driver);
  if (!changeError.empty()) {
    std::cerr << "statmod: " << changeError << '\n';
    return kExitUsage;
  }

  for (int type : options.outputs) host::RenderInstanceOutput(referenceHost, entries, kSlot, type);
  if (!options.chartDirectory.empty() && !WriteCharts(referenceHost, module.name(), options)) {
    return kExitUsage;
  }
  const std::string fileError = module.WriteFiles(referenceHost, kSlot);
  if (!fileError.empty()) {
    std::cerr << "statmod: " << fileError << '\n';
    return kExitUsage;
  }
  const int status = AnalysisRecordView(referenceHost.record(kSlot)).statusCode();
  std::string statusMessage =
      status != 0 ? module.StatusMessage(referenceHost, StatusMessageText(status)) : std::string();
  if (status != 0) {
    const std::string column = module.ColumnThatMustBeNumeric(referenceHost, kSlot);
    const int index = column.empty() ? -1 : referenceHost.worksheet().Find(column);
    if (index >= 0 && static_cast<std::size_t>(index) < notNumbers.size() &&
        !notNumbers[index].empty()) {
      statusMessage += " The column " + referenceHost.worksheet().column(index).name +
                       " is text: " + notNumbers[index] + ".";
    }
  }

  if (options.json) {
    std::cout << module.ResultsJson(referenceHost, kSlot, statusMessage) << '\n';
  } else {
    bool first = true;
    for (int type : options.outputs) {
      const std::string explanation =
          options.explain ? OutputExplanation(entries, kSlot, type) : std::string();
      if (type >= kOutputFirstChart && explanation.empty()) continue;
      if (!first) std::cout << '\n';
      if (type < kOutputFirstChart) std::cout << referenceHost.reportText(kSlot, type);
      if (!explanation.empty()) {
        if (type >= kOutputFirstChart) std::cout << "Output " << type << ":\n";
        std::cout << '\n' << explanation;
      }
      first = false;
    }
    if (!first) std::cout << module.TextNote(referenceHost, kSlot);
  }
  if (!StandardOutputWritten()) return kExitUsage;
  if (status != 0) {
    std::cerr << "statmod: " << statusMessage << '\n';
    return kExitStatus;
  }
  return kExitValid;
}

void AddModuleCommand(CLI::App& app, ModuleCommand& module, CommandList& commands) {
  auto options = std::make_shared<RunOptions>();
  options->outputs = module.defaultOutputs();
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
  }
  module.AddOptions(*command);
  command
      ->add_option("--outputs", options->outputs,
                   "outputs to render (" + OutputList(module.outputTypes()) +
                       "; text outputs are printed, charts written with --charts)")
      ->delimiter(',');
  command->add_flag("--json", options->json, "print the results as one JSON document");
  command->add_flag("--explain", options->explain,
                    "print each rendered output's explanation after it (text, not with --json)");
  command->add_option(
      "--charts", options->chartDirectory,
      "write each rendered chart as DIR/" + module.name() + "-N.svg (DIR is made when missing)");
  ModuleCommand* runner = &module;
  commands.push_back({command, [runner, options] { return RunModule(*runner, *options); }});
}

std::string OutputExplanation(const host::ModuleEntries& entries, int slot, int outputType) {
  const std::int32_t length = entries.explain(slot, outputType, nullptr, 0);
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  entries.explain(slot, outputType, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace statmod_cli
