#include "cli/module_runner.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "cli/column_options.h"
#include "cli/output_files.h"
#include "cli/output_table.h"
#include "cli/results_document.h"
#include "cli/tool_driver.h"
#include "host/csv_import.h"
#include "host/csv_source.h"
#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "host/svg_chart.h"
#include "plugin/analysis_record.h"
#include "plugin/entries.h"
#include "plugin/output_types.h"
#include "plugin/status_text.h"

namespace statmod_cli {
namespace {

constexpr int kSlot = 0;

// A directory that exists and takes files (the system's answer for this process, a read-only
// file system included), asked without making a file in it.
bool IsWritableDirectory(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) return false;
  return ::access(path.c_str(), W_OK | X_OK) == 0;
}

// Makes the chart directory, with its parents, when it does not exist yet.
bool MakeChartDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return IsWritableDirectory(path);
}

// The worksheet given as "-": the CSV text on standard input, read in large pieces (a stream
// iterator's byte at a time took seconds for a few hundred megabytes). The text stays with the
// worksheet, as a file's does (csv_source.h).
host::CsvImportResult ImportStandardInput(host::Worksheet& worksheet, const host::CsvFormat& format,
                                          unsigned threads) {
  auto text = std::make_shared<std::string>();
  std::vector<char> buffer(std::size_t{1} << 20);
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), stdin)) > 0;) {
    text->append(buffer.data(), got);
  }
  host::CsvImportResult result = host::ImportCsvText(*text, worksheet, format, threads);
  if (result.ok) host::KeepCsvSource(worksheet, text, text->data(), text->size(), false, format);
  return result;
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
  const std::vector<ModuleOutput>& known = module.outputs();
  for (std::size_t i = 0; i < options.outputs.size(); ++i) {
    const int type = options.outputs[i];
    const ModuleOutput* output = FindOutput(known, type);
    if (output == nullptr) {
      return "output " + std::to_string(type) + " is not an output of " + module.summary() + " (" +
             OutputTypeList(known) + " are)";
    }
    if (std::find(options.outputs.begin(), options.outputs.begin() + i, type) !=
        options.outputs.begin() + i) {
      return "--outputs: output " + std::to_string(type) + " is asked for more than once";
    }
    if (output->kind == OutputKind::kChart && options.chartDirectory.empty()) {
      return "--outputs: output " + std::to_string(type) +
             " is a chart; give --charts DIR to have it written";
    }
  }
  return std::string();
}

bool IsChart(const ModuleCommand& module, int type) {
  return IsChartOutput(module.outputs(), type);
}

// Writes the SVG of every chart output that was rendered to its file (staged, committed with
// the run's other files); a message naming the file when one cannot be written or was not
// drawn, else empty.
std::string WriteCharts(const ModuleCommand& module, host::ReferenceHost& referenceHost,
                        const RunOptions& options, OutputFiles& files) {
  for (int type : options.outputs) {
    if (!IsChart(module, type)) continue;
    const std::string path =
        options.chartDirectory + "/" + module.name() + "-" + std::to_string(type) + ".svg";
    const host::StoredChart* chart = referenceHost.charts().Latest(kSlot, type);
    // Results without a status draw every chart asked for; one missing was refused its memory
    // or its data (the module's message is on standard error).
    if (chart == nullptr) return "cannot write " + path + ": the chart could not be drawn";
    const std::string error =
        files.Stage(path, [chart](const std::function<bool(std::string_view)>& append,
                                  std::string&) { return append(host::RenderChartSvg(*chart)); });
    if (!error.empty()) return error;
  }
  return std::string();
}

// A usage error of the run: standard error gets the message, the exit status says so.
int UsageError(const std::string& message) {
  std::cerr << "statmod: " << message << '\n';
  return kExitUsage;
}

// A phase's outcome: go on with the next phase, or stop with an exit status.
constexpr int kGoOn = -1;

// One run of a module's command: its options, the host it plays and the driver that answers the
// module's dialogs from the option table.
struct Run {
  Run(ModuleCommand& command, const RunOptions& given) : module(command), options(given) {}
  ModuleCommand& module;
  const RunOptions& options;
  host::ReferenceHost host;
  ToolDriver driver;
  const host::ModuleEntries* entries = nullptr;
  std::vector<std::string> notNumbers;  // per column, from the import
  int threads = 0;                      // for the import and the library's computations
  OutputFiles files;                    // committed once every output of the run is written
};

// A dialog's refusal in a run, as a usage error that names the option at fault.
int RefusalError(Run& run, int during) {
  const platform::Refusal& refusal = run.driver.refusal();
  const OptionControl* option =
      run.module.optionTable().Find(during, refusal.templateId, refusal.controlId);
  return UsageError(RefusalMessage(refusal, option, run.module.RuleMessage(refusal, option)));
}

// The options of the run as a whole, before anything is read.
int CheckRun(Run& run, host::CsvFormat& format) {
  const std::string usage = run.module.CheckOptions(!run.options.file.empty());
  if (!usage.empty()) return UsageError(usage);
  if (const std::optional<std::string> listing = run.module.Listing(run.options.json)) {
    std::cout << *listing;
    return StandardOutputWritten() ? kExitValid : kExitUsage;
  }
  if (run.options.explain && !run.module.explainsOutputs()) {
    return UsageError("--explain: statmod " + run.module.name() +
                      " has no explanations of its outputs");
  }
  if (run.options.threads != 0 && !run.module.computesOnThreads()) {
    return UsageError("--threads: statmod " + run.module.name() +
                      " computes from its options alone, on one thread");
  }
  const std::string& charts = run.options.chartDirectory;
  if (!charts.empty() && !MakeChartDirectory(charts)) {
    return UsageError("cannot write charts into " + charts + ": not a writable directory");
  }
  const std::string formatUsage = ReadFormat(run.options, format);
  if (!formatUsage.empty()) return UsageError(formatUsage);
  const std::string outputUsage = CheckOutputs(run.module, run.options);
  if (!outputUsage.empty()) return UsageError(outputUsage);
  return kGoOn;
}

// The columns renamed as --rename asks, then those the analysis uses checked against the name
// rules.
int NameColumns(Run& run) {
  host::Worksheet& worksheet = run.host.worksheet();
  std::string usage = RenameColumns(worksheet, run.options.renames);
  if (usage.empty()) usage = CheckUsedColumns(worksheet, run.module.ColumnsUsed());
  return usage.empty() ? kGoOn : UsageError(usage);
}

// The worksheet: the file given, standard input, or the module's example.
int LoadWorksheet(Run& run, const host::CsvFormat& format) {
  host::Worksheet& worksheet = run.host.worksheet();
  if (run.options.file.empty()) {
    std::string error;
    if (!run.module.LoadExample(worksheet, error)) {
      return UsageError("the bundled example cannot be read: " + error);
    }
    return NameColumns(run);
  }
  const unsigned readers = static_cast<unsigned>(run.threads);
  // The module's own reading chooses its columns by the names the file gives them.
  if (run.options.file != "-" && run.options.renames.empty() &&
      run.module.LoadWorksheetFile(run.options, format, readers, worksheet)) {
    return NameColumns(run);
  }
  host::CsvImportResult imported =
      run.options.file == "-" ? ImportStandardInput(worksheet, format, readers)
                              : host::ImportCsvFile(run.options.file, worksheet, format, readers);
  if (!imported.ok) {
    std::string message = imported.message;
    if (imported.likelySeparator != 0) {
      message += " (" + SeparatorOption(imported.likelySeparator) + ")";
    }
    return UsageError(message);
  }
  run.notNumbers = imported.notNumbers;
  return NameColumns(run);
}

// The worksheet, with the columns the options name in it.
int ReadWorksheet(Run& run, const host::CsvFormat& format) {
  const int outcome = LoadWorksheet(run, format);
  if (outcome != kGoOn) return outcome;
  const std::string columns = run.module.CheckColumns(run.host.worksheet());
  return columns.empty() ? kGoOn : UsageError(columns);
}

// The new instance through its set-up dialogs, then the Options of each output whose dialog the
// options answer, as a user sets them.
int Configure(Run& run) {
  const OptionTable& table = run.module.optionTable();
  table.Answer(kDuringSetUp, run.driver);
  run.entries = &host::Module(run.module.name());
  const host::NewInstanceResult instance = host::CreateInstance(run.host, *run.entries, kSlot);
  if (!instance.configured) {
    if (!run.driver.refusal().refused()) return UsageError("set-up cancelled");
    return RefusalError(run, kDuringSetUp);
  }
  for (int type : table.OptionOutputs()) {
    table.Answer(type, run.driver);
    std::int32_t result = 0;
    void* chartSpec = IsChart(run.module, type) ? run.host.chartSpec(kSlot, type) : nullptr;
    run.entries->options(run.host.outputWindow(kSlot), kSlot, type, chartSpec, 0, 0, &result);
    if (run.driver.refusal().refused()) return RefusalError(run, type);
  }
  return kGoOn;
}

// The module's own computation of the instance, where it has one, and its stores into the
// worksheet.
int Compute(Run& run) {
  run.module.ComputeInstance(run.host, kSlot);
  run.module.optionTable().Answer(kDuringOwnEntry, run.driver);
  run.module.StoreResults(run.host, kSlot, run.driver);
  if (run.driver.refusal().refused()) return RefusalError(run, kDuringOwnEntry);
  return kGoOn;
}

// The outputs asked for, the charts among them written as SVG.
int Render(Run& run) {
  for (int type : run.options.outputs) {
    host::RenderInstanceOutput(run.host, *run.entries, kSlot, type);
  }
  // Without results (a status) there are no charts to write; the status says why.
  const int status = AnalysisRecordView(run.host.record(kSlot)).statusCode();
  if (!run.options.chartDirectory.empty() && status == 0) {
    std::string error;
    try {
      error = WriteCharts(run.module, run.host, run.options, run.files);
    } catch (const std::bad_alloc&) {
      error = "cannot write the charts: not enough memory";
    }
    if (!error.empty()) return UsageError(error);
  }
  return kGoOn;
}

// The message of the instance's nonzero status, with what the worksheet tells of its cause.
std::string StatusMessage(Run& run, int status) {
  std::string message = run.module.StatusMessage(run.host, StatusMessageText(status));
  const std::string column = run.module.ColumnThatMustBeNumeric(run.host, kSlot);
  const host::Worksheet& worksheet = run.host.worksheet();
  const int index = column.empty() ? -1 : worksheet.Find(column);
  if (index >= 0 && static_cast<std::size_t>(index) < run.notNumbers.size() &&
      !run.notNumbers[index].empty()) {
    message +=
        " The column " + worksheet.column(index).name + " is text: " + run.notNumbers[index] + ".";
  }
  return message;
}

// The text outputs asked for, each with its explanation when asked, and the module's note.
void PrintTextOutputs(Run& run) {
  bool first = true;
  for (int type : run.options.outputs) {
    const bool chart = IsChart(run.module, type);
    const std::string explanation =
        run.options.explain ? OutputExplanation(*run.entries, kSlot, type) : std::string();
    if (chart && explanation.empty()) continue;
    if (!first) std::cout << '\n';
    if (!chart) std::cout << run.module.TextOfOutput(run.host, kSlot, type);
    if (!explanation.empty()) {
      if (chart) std::cout << "Output " << type << ":\n";
      std::cout << '\n' << explanation;
    }
    first = false;
  }
  if (!first) std::cout << run.module.TextNote(run.host, kSlot);
}

// The module's files, then the text outputs or the JSON document; the exit status of the run.
int Write(Run& run) {
  const std::string fileError = run.module.WriteFiles(run.host, kSlot, run.files);
  if (!fileError.empty()) return UsageError(fileError);
  const int status = AnalysisRecordView(run.host.record(kSlot)).statusCode();
  const std::string statusMessage = status != 0 ? StatusMessage(run, status) : std::string();
  if (run.options.json) {
    // Written as produced: a document of millions of values never stands whole in memory.
    std::vector<std::string> replaced;
    try {
      replaced = WriteResultsDocument(
          std::cout, run.module, run.options.outputs, status, statusMessage,
          [&run](JsonObjectWriter& out) { run.module.WriteResultsJson(run.host, kSlot, out); });
    } catch (const std::bad_alloc&) {
      std::cout.flush();
      return UsageError("--json: not enough memory to write the document");
    }
    for (const std::string& where : replaced) {
      std::cerr << "statmod: --json: bytes that are not UTF-8 in " << where
                << " were written as U+FFFD (is the worksheet in another encoding? iconv -f "
                   "latin1 -t utf-8 converts one)\n";
    }
  } else {
    PrintTextOutputs(run);
  }
  if (!StandardOutputWritten()) return kExitUsage;
  // Every output is written: the files take the place of their targets.
  const std::string commitError = run.files.CommitAll();
  if (!commitError.empty()) return UsageError(commitError);
  if (status != 0) {
    std::cerr << "statmod: " << statusMessage << '\n';
    return kExitStatus;
  }
  return kExitValid;
}

}  // namespace

int ThreadsAskedFor(const RunOptions& options, const char* environment, std::string& error) {
  error.clear();
  if (options.threads != 0 || environment == nullptr || *environment == '\0') {
    return options.threads;
  }
  int threads = 0;
  const char* end = environment + std::strlen(environment);
  const std::from_chars_result read = std::from_chars(environment, end, threads);
  if (read.ec != std::errc() || read.ptr != end || threads < 1 || threads > kMostThreads) {
    error = "STATMODS_THREADS is \"" + std::string(environment) +
            "\": give a whole number from 1 to " + std::to_string(kMostThreads) +
            ", or leave it unset for one thread per processor";
    return 0;
  }
  return threads;
}

std::string ReadCsvFormat(const std::string& separator, bool decimalComma,
                          host::CsvFormat& format) {
  RunOptions options;
  options.separator = separator;
  options.decimalComma = decimalComma;
  return ReadFormat(options, format);
}

int RunModule(ModuleCommand& module, const RunOptions& options) {
  Run run(module, options);
  std::string threadsUsage;
  run.threads = ThreadsAskedFor(options, std::getenv("STATMODS_THREADS"), threadsUsage);
  if (!threadsUsage.empty()) return UsageError(threadsUsage);
  // The library's computations and the worksheet's reading share the same count.
  StatmodsSetThreadCount(run.threads);
  host::CsvFormat format;
  int outcome = CheckRun(run, format);
  if (outcome != kGoOn) return outcome;
  outcome = ReadWorksheet(run, format);
  if (outcome == kGoOn) outcome = Configure(run);
  if (outcome == kGoOn) outcome = Compute(run);
  if (outcome == kGoOn) outcome = Render(run);
  if (outcome == kGoOn) outcome = Write(run);
  return outcome;
}

void ModuleCommand::WriteResultsJson(host::ReferenceHost& host, int slot, JsonObjectWriter& out) {
  out.Members(ResultsJson(host, slot));
}

std::vector<int> ModuleCommand::defaultOutputs() const {
  return DefaultOutputs(outputs());
}

std::string ModuleCommand::TextOfOutput(host::ReferenceHost& host, int slot, int outputType) {
  return host.reportText(slot, outputType);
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
