// statmod nested: the nested analysis of variance's options and the controls of its dialogs that
// they fill.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/command.h"
#include "cli/module_command.h"
#include "cli/module_runner.h"
#include "cli/output_files.h"
#include "cli/output_table.h"
#include "cli/usage_messages.h"
#include "common/names.h"
#include "common/resource_strings.h"
#include "dialogs/level_dialog.h"
#include "dialogs/store_columns_dialog.h"
#include "host/csv_export.h"
#include "host/csv_import.h"
#include "host/reference_host.h"
#include "modules/nested/chart_factor_dialog.h"
#include "modules/nested/cli_cells.h"
#include "modules/nested/cli_example_worksheet.h"
#include "modules/nested/cli_json.h"
#include "modules/nested/cli_stream.h"
#include "modules/nested/descriptor.h"
#include "modules/nested/exports.h"
#include "modules/nested/nested_cells.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/nested_setup_dialog.h"
#include "modules/nested/nested_text_outputs.h"
#include "modules/nested/record.h"
#include "modules/nested/record_results.h"
#include "modules/nested/results_store.h"
#include "modules/nested/string_ids.h"
#include "platform/answering_driver.h"
#include "plugin/analysis_record.h"
#include "plugin/status_text.h"
#include "plugin/string_object.h"
#include "resources/string_ids.h"

namespace statmod_cli {
namespace {

// A CSV field: quoted when it holds a separator, a quote or a line break (RFC 4180).
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The shortest text that reads back to the same double.
std::string ExactNumber(double value) {
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The level statistics as a tidy table: one row per level, one column per factor holding the
// level's path (empty past the level's own factor), then its count, mean and standard deviation
// (empty for a single case).
std::string LevelsCsv(const NestedResults& results) {
  std::string text;
  for (const std::string& factor : results.factors) text += CsvField(factor) + ",";
  text += "count,mean,sd\n";
  const int L = static_cast<int>(results.wideLevelCounts.size());
  for (int t = 0; t < L; ++t) {
    const std::vector<std::string> path = LevelPath(results, t);
    for (std::size_t v = 0; v < results.factors.size(); ++v) {
      text += (v < path.size() ? CsvField(path[v]) : std::string()) + ",";
    }
    const double count = results.wideLevelCounts[static_cast<std::size_t>(t)];
    text +=
        std::to_string(static_cast<long long>(count)) + "," +
        ExactNumber(results.levelMeans[static_cast<std::size_t>(t)]) + "," +
        (count > 1 ? ExactNumber(results.levelSDs[static_cast<std::size_t>(t)]) : std::string()) +
        "\n";
  }
  return text;
}

// A confidence level as the level dialog takes it, in percent: 15 significant digits give back
// the decimal the user typed (0.9 as 90, not 90.000000000000014).
std::string PercentText(double level) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", 100.0 * level);
  return buffer;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

class NestedToolCommand : public ModuleCommand {
 public:
  std::string name() const override { return "nested"; }
  std::string summary() const override { return "nested (hierarchical) analysis of variance"; }
  const std::vector<ModuleOutput>& outputs() const override { return NestedModule().outputs; }
  // The table's (the report, the level table and the F tests); with --method reml the REML
  // estimates too.
  std::vector<int> defaultOutputs() const override {
    std::vector<int> types = DefaultOutputs(outputs());
    if (method_ == "reml") types.push_back(kOutputRemlEstimates);
    return types;
  }

  void AddOptions(CLI::App& command) override {
    command.add_option("--response", response_, "the numeric response column");
    command.add_option("--factors", factors_, "the classification factors, outermost first")
        ->delimiter(',');
    command.add_option("--remark", remark_, "a remark printed with the report");
    command
        .add_option("--means-factor", meansFactor_,
                    "factor shown by the means chart (0 = outermost)")
        ->check(WholeNumber(0, std::numeric_limits<int>::max(), "a factor's index"));
    command
        .add_option("--residual-factor", residualFactor_,
                    "factor shown by the residual charts (0 = outermost)")
        ->check(WholeNumber(0, std::numeric_limits<int>::max(), "a factor's index"));
    command.add_option("--levels-csv", levelsCsv_,
                       "write the level statistics to FILE as CSV: a column per factor (the "
                       "level's path), count, mean, sd");
    command.add_option("--store-components", storeComponents_,
                       "store the variance components (one per source) into column NAME");
    command.add_option("--store-residuals", storeResiduals_,
                       "store the residuals (one per case; missing for a case not used) into "
                       "column NAME");
    command.add_flag("--overwrite", overwrite_,
                     "let --store-components/--store-residuals replace an existing column");
    command.add_option("--save", save_, "write the worksheet, with the stored columns, to OUT.csv");
    command.add_option("--level", level_,
                       "confidence level of the variance components' intervals (output 3), "
                       "above 0 and below 1 (default 0.95)");
    command.add_option("--cells", cells_,
                       "analyse cell summaries instead of a worksheet: a CSV of the factor "
                       "columns and, per innermost cell, n (count), mean and ss (sum of squares "
                       "about the mean)");
    command.add_option("--emit-cells", emitCells_,
                       "write the worksheet's cell summaries to FILE as such a CSV");
    command
        .add_option("--route", route_,
                    "how a worksheet file is read: stream (in one pass into its cells' sums, "
                    "holding none of its columns), cases (its columns held), or auto (the "
                    "default: stream a file of 8 MB or more when no output asked for needs the "
                    "cases)")
        ->transform(CLI::IsMember({"auto", "cases", "stream"}, CLI::ignore_case));
    command_ = &command;
    command
        .add_option("--method", method_,
                    "variance components: moment (the report's) or reml (the REML estimates, "
                    "output 4, printed without --outputs too, and `reml` in the JSON)")
        ->transform(CLI::IsMember({"moment", "reml"}, CLI::ignore_case));
    AddTable();
  }

  const OptionTable& optionTable() const override { return table_; }

  // The instance set up on the cells' worksheet is computed from the cells' summaries.
  void ComputeInstance(host::ReferenceHost& host, int slot) override {
    if (streamed_ != nullptr) {
      nested_tool::ComputeFromStreamedCells(*streamed_, slot);
    } else if (!cells_.empty()) {
      nested_tool::ComputeFromCells(host.worksheet(), slot);
    }
  }

  // The stores go through StoreResults and its dialog as a user's would: the rows ticked and
  // named, and the question before an existing column is replaced answered yes only with
  // --overwrite.
  void StoreResults(host::ReferenceHost& host, int slot,
                    platform::AnsweringDriver& driver) override {
    if (storeComponents_.empty() && storeResiduals_.empty()) return;
    if (AnalysisRecordView(host.record(slot)).statusCode() != 0) return;
    driver.AnswerQuestions(overwrite_ ? platform::kIdYes : platform::kIdNo);
    NestedStoreResults(slot);
    driver.AnswerQuestions(platform::kIdNo);
  }

  std::string WriteFiles(host::ReferenceHost& host, int slot, OutputFiles& files) override {
    if (!save_.empty()) {
      // A worksheet whose stores could not run (no results) is not saved as if they had.
      const bool stored = !storeComponents_.empty() || !storeResiduals_.empty();
      if (stored && AnalysisRecordView(host.record(slot)).statusCode() != 0) {
        return "--save: " + save_ + " not written: there are no results to store";
      }
      const std::string error = files.Stage(
          save_, [&host](const std::function<bool(std::string_view)>& append, std::string& why) {
            return host::WriteWorksheetCsv(host.worksheet(), append, &why);
          });
      if (!error.empty()) return error;
    }
    if (levelsCsv_.empty() && emitCells_.empty()) return std::string();
    const NestedResults* results = ValidResults(host, slot);
    if (!emitCells_.empty()) {
      if (results == nullptr) return "--emit-cells: " + emitCells_ + " not written: no results";
      const std::string error =
          files.StageText(emitCells_, nested_tool::CellsCsv(*results, ReadCaseResults(slot)));
      if (!error.empty()) return error;
    }
    if (levelsCsv_.empty() || results == nullptr) return std::string();
    return files.StageText(levelsCsv_, LevelsCsv(*results));
  }

  // The level table names each level in full under the headings of its enclosing levels; the
  // last of the report and the level table is followed by what they leave unsaid: the cases left
  // out, or that the results come from cell summaries.
  std::string TextOfOutput(host::ReferenceHost& host, int slot, int outputType) override {
    const NestedResults* results = ValidResults(host, slot);
    std::string text = outputType == kOutputSecondText && results != nullptr
                           ? FormatLevelTable(*results, LevelTableLayout::kGroupedNames)
                           : host.reportText(slot, outputType);
    if (results == nullptr || (outputType != kOutputReport && outputType != kOutputSecondText)) {
      return text;
    }
    const bool tableFollows = outputType == kOutputReport && Requested(kOutputSecondText);
    return tableFollows ? text : text + CasesNote(*results);
  }

  // After the text outputs of a streamed worksheet: how it was read.
  std::string TextNote(host::ReferenceHost& host, int slot) override {
    if (streamed_ == nullptr || ValidResults(host, slot) == nullptr) return std::string();
    return "\nThe worksheet was read in one pass into the sums of its " +
           std::to_string(streamed_->moments.size()) +
           " cells, holding none of its columns (--route cases holds them).\n";
  }
  std::string CheckOptions(bool haveFile) const override {
    if (haveFile && (response_.empty() || factors_.empty())) {
      return "give --response and --factors for a worksheet";
    }
    if (!(level_ > 0.0 && level_ < 1.0)) {
      return "--level: " + ExactNumber(level_) +
             " is not a confidence level: give a number above 0 and below 1 (0.95 for 95 %)";
    }
    // Without --factors the example's factors are analysed.
    const std::vector<std::string> factors =
        factors_.empty() ? nested_tool::ExampleFactorNames() : factors_;
    const int count = static_cast<int>(factors.size());
    for (const auto& [option, value] :
         {std::pair<const char*, int>{"--means-factor", meansFactor_},
          std::pair<const char*, int>{"--residual-factor", residualFactor_}}) {
      if (value >= count) {
        return std::string(option) + ": " + std::to_string(value) + " is not a factor: give 0 to " +
               std::to_string(count - 1) + " (" + NameList(factors) + ", outermost first)";
      }
    }
    if (!cells_.empty()) return CheckCellsOptions(haveFile);
    // A store changes the worksheet, which only a save writes anywhere.
    for (const auto& [option, value] :
         {std::pair<const char*, const std::string*>{"--store-components", &storeComponents_},
          {"--store-residuals", &storeResiduals_}}) {
      if (!value->empty() && save_.empty()) {
        return std::string(option) +
               ": the stored column is written only by --save: give --save OUT.csv";
      }
    }
    if (route_ == "stream") {
      if (!haveFile) return "--route stream: give a worksheet file";
      const std::string needs = WhatNeedsCases();
      if (!needs.empty()) return "--route stream: " + needs + " needs the cases";
    }
    const std::string names = nested_tool::CheckCellsNames(std::string(), factors);
    if (!emitCells_.empty() && !names.empty()) return "--emit-cells: " + names;
    return std::string();
  }

  // The rules of the set-up and store dialogs in the tool's words.
  std::string RuleMessage(const platform::Refusal& refusal,
                          const OptionControl* /*option*/) const override {
    const std::string& name = refusal.check.subject;
    switch (refusal.check.rule) {
      case string_ids::kResponseRequired:
        return "give the response column";
      case string_ids::kFactorRequired:
        return "give at least one factor, outermost first";
      case string_ids::kTooManyFactors:
        return "at most " + std::to_string(NestedSetUpDialog::kMaxFactors) +
               " factors can be nested";
      case string_ids::kNameNotWellFormed:
        return "'" + name +
               "' is not a column name: use 1 to 10 letters, digits, '_' or '.', beginning with a "
               "letter";
      case string_ids::kFactorRepeated:
        return "'" + name + "' is named more than once (with --response or --factors)";
      case string_ids::kQuestionReplaceColumn:
        return "a column named '" + name +
               "' is already in the worksheet; give --overwrite to replace its contents";
      case string_ids::kStoreColumnRepeated:
        return "'" + name + "' is named by --store-components too: give each its own column";
      case string_ids::kNewColumnNameRefused:
        return "'" + name +
               "' is not a column name: use 1 to 10 letters, digits, '_' or '.', beginning with a "
               "letter";
      default:
        return std::string();
    }
  }

  bool explainsOutputs() const override { return NestedModule().explain != nullptr; }

  // The response and every factor are columns of the worksheet.
  std::string CheckColumns(const host::Worksheet& worksheet) const override {
    std::vector<std::string> columns;
    for (int c = 0; c < worksheet.columnCount(); ++c) columns.push_back(worksheet.column(c).name);
    auto missing = [&](const char* option, const std::string& name) {
      const std::string closest = ClosestName(name, columns);
      return std::string(option) + ": no column named '" + name + "' in the worksheet" +
             (closest.empty() ? std::string() : "; did you mean '" + closest + "'?") +
             " (its columns: " + NameList(columns) + ")";
    };
    // A name that no column could have is left to the set-up dialog's rules, which say why.
    auto absent = [&worksheet](const std::string& name) {
      return IsWellFormedName(name) && worksheet.ColumnsNamed(name).empty();
    };
    if (absent(response_)) return missing("--response", response_);
    for (const std::string& factor : factors_) {
      if (absent(factor)) return missing("--factors", factor);
    }
    return std::string();
  }

  // An unknown column is named.
  std::string StatusMessage(host::ReferenceHost& host, const std::string& text) const override {
    if (text != LoadResString(string_ids::kVariableNameRejected)) return text;
    const host::Worksheet& worksheet = host.worksheet();
    std::vector<std::string> columns;
    for (int c = 0; c < worksheet.columnCount(); ++c) columns.push_back(worksheet.column(c).name);
    if (worksheet.Find(response_) < 0) {
      return "--response: no column named '" + response_ +
             "' in the worksheet (its columns: " + NameList(columns) + ")";
    }
    for (const std::string& factor : factors_) {
      if (worksheet.Find(factor) < 0) {
        return "--factors: no column named '" + factor +
               "' in the worksheet (its columns: " + NameList(columns) + ")";
      }
    }
    return text;
  }

  // A file is streamed into its cells' sums when no output asked for needs the cases: with
  // --route stream, and by default when it is large enough for its columns to matter. A file
  // that only its cases can answer for (a text response, a column missing) is read as cases.
  bool LoadWorksheetFile(const RunOptions& options, const host::CsvFormat& format, unsigned threads,
                         host::Worksheet& worksheet) override {
    if (route_ == "cases" || !cells_.empty() || !WhatNeedsCases().empty()) return false;
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(options.file, error);
    if (error || (route_ == "auto" && bytes < kStreamFromBytes)) return false;
    auto cells = std::make_unique<nested_tool::StreamedCells>(
        nested_tool::StreamCells(options.file, format, response_, factors_, threads));
    if (!cells->summed || !nested_tool::LoadStreamedWorksheet(*cells, worksheet)) return false;
    streamed_ = std::move(cells);
    return true;
  }

  bool LoadExample(host::Worksheet& worksheet, std::string& error) override {
    if (!cells_.empty()) {
      error = nested_tool::LoadCellsWorksheet(cells_, CellsFormat(), response_, worksheet);
      return error.empty();
    }
    host::CsvImportResult example =
        host::ImportCsvText(nested_tool::ExampleWorksheetCsv(), worksheet);
    if (!example.ok) {
      error = example.message;
      return false;
    }
    if (response_.empty()) response_ = nested_tool::ExampleResponseName();
    if (factors_.empty()) factors_ = nested_tool::ExampleFactorNames();
    return true;
  }

  std::vector<UsedColumn> ColumnsUsed() const override {
    std::vector<UsedColumn> used{{"--response", response_}};
    for (const std::string& factor : factors_) used.push_back({"--factors", factor});
    return used;
  }

  nlohmann::json ResultsJson(host::ReferenceHost& host, int slot) override {
    NestedResults* results = SlotResults(slot);
    const bool withReml = JsonWithReml();
    if (results == nullptr || AnalysisRecordView(host.record(slot)).statusCode() != 0) {
      NestedResults names = RecordNames(slot);
      return NestedResultsJson(names, NestedCaseResults(), withReml);
    }
    return NestedResultsJson(*results, ReadCaseResults(slot), withReml);
  }
  // The document streamed: the levels' and the cases' entries written one by one.
  void WriteResultsJson(host::ReferenceHost& host, int slot, JsonObjectWriter& out) override {
    NestedResults* results = SlotResults(slot);
    const bool withReml = JsonWithReml();
    if (results == nullptr || AnalysisRecordView(host.record(slot)).statusCode() != 0) {
      NestedResults names = RecordNames(slot);
      WriteNestedResultsJson(names, slot, withReml, out);
      return;
    }
    WriteNestedResultsJson(*results, slot, withReml, out);
  }
  std::string ColumnThatMustBeNumeric(host::ReferenceHost& host, int slot) override {
    NestedRecordView record(host.record(slot));
    if (record.statusCode() != string_ids::kTextResponse) return std::string();
    return ReadStringObject(record.responseColumn().name());
  }

 private:
  // The set-up dialog's three texts, the level dialog's percentage in the Options of the F tests
  // (the intervals' confidence level), the chart factor dialog's choice in the Options of the
  // means chart and of the residual charts, and the store dialog's rows.
  void AddTable() {
    auto text = [](const std::string* value) {
      return [value] { return std::optional<std::string>(*value); };
    };
    const int setUp = NestedSetUpDialog::kTemplateId;
    table_.Add({kDuringSetUp, setUp, NestedSetUpDialog::kResponseEdit, "--response",
                "a column name", ControlAnswer::kText, text(&response_)});
    table_.Add({kDuringSetUp, setUp, NestedSetUpDialog::kFactorListEdit, "--factors",
                "column names, outermost first", ControlAnswer::kText, [this] {
                  std::string list;
                  for (const std::string& factor : factors_) list += factor + "\n";
                  return std::optional<std::string>(list);
                }});
    table_.Add({kDuringSetUp, setUp, NestedSetUpDialog::kRemarkEdit, "--remark", "a text",
                ControlAnswer::kText, text(&remark_)});
    table_.Add({kOutputSourceTests, LevelDialog::kTemplateId, LevelDialog::kPercentEdit, "--level",
                "a confidence level above 0 and below 1", ControlAnswer::kText,
                [this]() -> std::optional<std::string> {
                  if (level_ == kDefaultIntervalLevel) return std::nullopt;
                  return PercentText(level_);
                }});
    for (const auto& [type, option, factor] :
         {std::tuple<int, const char*, const int*>{kOutputMeansChart, "--means-factor",
                                                   &meansFactor_},
          {kOutputResidualsByLevel, "--residual-factor", &residualFactor_}}) {
      const int* chosen = factor;
      table_.Add({type, ChartFactorDialog::kTemplateId, ChartFactorDialog::kFactorList, option,
                  "a factor's index", ControlAnswer::kSelect,
                  [chosen]() -> std::optional<std::string> {
                    if (*chosen < 0) return std::nullopt;
                    return std::to_string(*chosen);
                  }});
    }
    const std::string* names[] = {&storeComponents_, &storeResiduals_};
    const char* options[] = {"--store-components", "--store-residuals"};
    for (int row = 0; row < 2; ++row) {
      const std::string* name = names[row];
      table_.Add({kDuringOwnEntry, StoreColumnsDialog::kTemplateId,
                  StoreColumnsDialog::kCheckBoxes[row], options[row], "a column name",
                  ControlAnswer::kCheck,
                  [name] { return std::optional<std::string>(name->empty() ? "0" : "1"); }});
      table_.Add({kDuringOwnEntry, StoreColumnsDialog::kTemplateId,
                  StoreColumnsDialog::kNameEdits[row], options[row], "a column name",
                  ControlAnswer::kText, text(name)});
    }
  }

  // The outputs asked for, as the shared --outputs option holds them.
  std::vector<int> RequestedOutputs() const {
    const CLI::Option* option =
        command_ != nullptr ? command_->get_option_no_throw("--outputs") : nullptr;
    if (option == nullptr || option->count() == 0) return defaultOutputs();
    std::vector<int> types;
    for (const std::string& type : option->results()) types.push_back(std::atoi(type.c_str()));
    return types;
  }
  bool Requested(int outputType) const {
    const std::vector<int> types = RequestedOutputs();
    return std::find(types.begin(), types.end(), outputType) != types.end();
  }
  // Whether the JSON document holds the REML estimates: --method reml or output 4 asks for them.
  bool JsonWithReml() const { return method_ == "reml" || Requested(kOutputRemlEstimates); }

  // With --cells: the options that need cases are refused, then the cells file is read and
  // checked, so that a cell at fault is a usage error before the instance is set up.
  std::string CheckCellsOptions(bool haveFile) const {
    if (haveFile) return "--cells: give the cell summaries or a worksheet, not both";
    if (response_.empty() || factors_.empty()) return "give --response and --factors with --cells";
    for (const auto& [option, value] :
         {std::pair<const char*, const std::string*>{"--emit-cells", &emitCells_},
          {"--store-components", &storeComponents_},
          {"--store-residuals", &storeResiduals_},
          {"--save", &save_}}) {
      if (!value->empty()) return std::string(option) + ": needs a worksheet of cases, not --cells";
    }
    const int innermost = static_cast<int>(factors_.size()) - 1;
    for (int type : RequestedOutputs()) {
      if (type == kOutputResidualsByLevel || type == kOutputResidualsByFit ||
          type == kOutputResidualsByCase) {
        return "output " + std::to_string(type) +
               " (a residual chart) needs the cases' residuals: not with --cells";
      }
      if (type == kOutputMeansChart && std::max(meansFactor_, 0) == innermost) {
        return "output 8 (the means chart) of the innermost factor shows the cases: not with "
               "--cells" +
               std::string(innermost > 0 ? " (give --means-factor for an outer factor)" : "");
      }
    }
    const CLI::Option* rename =
        command_ != nullptr ? command_->get_option_no_throw("--rename") : nullptr;
    if (rename != nullptr && rename->count() > 0) {
      return "--rename: renames the columns of a worksheet of cases; name the columns of a cells "
             "file in the query that makes it";
    }
    host::CsvFormat format;
    const std::string formatUsage = ReadCsvFormatOption(format);
    if (!formatUsage.empty()) return formatUsage;
    return nested_tool::CheckCellsFile(cells_, format, response_, factors_, kMaxExactCellCases);
  }

  // The cells file is read with the shared options' separator and decimal comma.
  std::string ReadCsvFormatOption(host::CsvFormat& format) const {
    if (command_ == nullptr) return std::string();
    const CLI::Option* separator = command_->get_option_no_throw("--separator");
    const CLI::Option* decimalComma = command_->get_option_no_throw("--decimal-comma");
    return ReadCsvFormat(
        separator != nullptr && separator->count() > 0 ? separator->as<std::string>() : ",",
        decimalComma != nullptr && decimalComma->count() > 0, format);
  }
  // The format once CheckCellsOptions has found it sound.
  host::CsvFormat CellsFormat() const {
    host::CsvFormat format;
    ReadCsvFormatOption(format);
    return format;
  }

  // What asked for needs the cases (their residuals, their values, the worksheet itself, or the
  // last of the 17 digits of sums formed in their order, which the files print), empty when
  // nothing does.
  std::string WhatNeedsCases() const {
    const int innermost = static_cast<int>(factors_.size()) - 1;
    for (int type : RequestedOutputs()) {
      if (type == kOutputResidualsByLevel || type == kOutputResidualsByFit ||
          type == kOutputResidualsByCase) {
        return "output " + std::to_string(type) + " (a residual chart)";
      }
      if (type == kOutputMeansChart && std::max(meansFactor_, 0) == innermost) {
        return "output 8 (the means chart) of the innermost factor";
      }
    }
    // --rename: the streamed columns are chosen by the names the file gives them.
    for (const char* flag : {"--json", "--explain", "--rename"}) {
      const CLI::Option* option =
          command_ != nullptr ? command_->get_option_no_throw(flag) : nullptr;
      if (option != nullptr && option->count() > 0) return flag;
    }
    for (const auto& [option, value] :
         {std::pair<const char*, const std::string*>{"--emit-cells", &emitCells_},
          {"--levels-csv", &levelsCsv_},
          {"--store-components", &storeComponents_},
          {"--store-residuals", &storeResiduals_},
          {"--save", &save_}}) {
      if (!value->empty()) return option;
    }
    return std::string();
  }

  // The valid results of the instance, nullptr when it has none.
  static const NestedResults* ValidResults(host::ReferenceHost& host, int slot) {
    if (AnalysisRecordView(host.record(slot)).statusCode() != 0) return nullptr;
    return SlotResults(slot);
  }

  // What the report and the level table leave unsaid: the cases left out for a missing value,
  // or that the results come from cell summaries, with how many digits their means keep.
  std::string CasesNote(const NestedResults& results) const {
    // A streamed worksheet's cases are counted as it was read.
    if (streamed_ != nullptr)
      return LeftOutNote(streamed_->rows - static_cast<long long>(results.usedCases));
    if (results.fromCells) {
      return "\nComputed from " + std::to_string(results.caseCount) +
             (results.caseCount == 1 ? " cell summary" : " cell summaries") +
             ": there are no residuals.\n" + nested_tool::CellMeansPrecisionNote(results);
    }
    return LeftOutNote(static_cast<long long>(results.caseCount) -
                       static_cast<long long>(results.usedCases));
  }

  static std::string LeftOutNote(long long excluded) {
    return "\n" + std::to_string(excluded) + (excluded == 1 ? " case was" : " cases were") +
           " left out for a missing value (of the response or a factor).\n";
  }

 private:
  std::string response_;
  std::vector<std::string> factors_;
  std::string remark_;
  std::string levelsCsv_;
  std::string storeComponents_;
  std::string storeResiduals_;
  std::string save_;
  std::string method_ = "moment";
  bool overwrite_ = false;
  double level_ = kDefaultIntervalLevel;
  int meansFactor_ = -1;  // -1: the instance's own choice
  int residualFactor_ = -1;
  std::string cells_;
  std::string emitCells_;
  std::string route_ = "auto";
  // Below this size a file's columns are small, and its cases are held.
  static constexpr std::uintmax_t kStreamFromBytes = std::uintmax_t{8} << 20;
  std::unique_ptr<nested_tool::StreamedCells> streamed_;  // the worksheet's cells, when streamed
  CLI::App* command_ = nullptr;  // the subcommand, for the outputs asked for
  OptionTable table_;
};

}  // namespace

ModuleCommand& NestedCommand() {
  static NestedToolCommand command;
  return command;
}

}  // namespace statmod_cli
