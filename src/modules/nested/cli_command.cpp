// statmod nested: the nested analysis of variance's options and how they answer its dialogs.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/module_command.h"
#include "dialogs/chart_factor_dialog.h"
#include "dialogs/nested_setup_dialog.h"
#include "host/csv_import.h"
#include "host/example_worksheet.h"
#include "host/reference_host.h"
#include "modules/nested/cli_json.h"
#include "modules/nested/cli_results.h"
#include "modules/nested/nested_module.h"
#include "platform/answering_driver.h"

namespace statmod_cli {
namespace {

class NestedToolCommand : public ModuleCommand {
 public:
  std::string name() const override { return "nested"; }
  std::string summary() const override { return "nested (hierarchical) analysis of variance"; }
  std::vector<int> outputTypes() const override {
    return {kOutputReport,           kOutputSecondText,     kOutputMeansChart,
            kOutputResidualsByLevel, kOutputResidualsByFit, kOutputResidualsByCase};
  }
  std::vector<int> defaultOutputs() const override { return {kOutputReport, kOutputSecondText}; }

  void AddOptions(CLI::App& command) override {
    command.add_option("--response", response_, "the numeric response column");
    command.add_option("--factors", factors_, "the classification factors, outermost first")
        ->delimiter(',');
    command.add_option("--remark", remark_, "a remark printed with the report");
    command
        .add_option("--means-factor", meansFactor_,
                    "factor shown by the means chart (0 = outermost)")
        ->check(CLI::NonNegativeNumber);
    command
        .add_option("--residual-factor", residualFactor_,
                    "factor shown by the residual charts (0 = outermost)")
        ->check(CLI::NonNegativeNumber);
  }

  std::string CheckOptions(bool haveFile) const override {
    if (haveFile && (response_.empty() || factors_.empty())) {
      return "give --response and --factors for a worksheet";
    }
    return std::string();
  }

  bool LoadExample(host::Worksheet& worksheet, std::string& error) override {
    host::CsvImportResult example = host::ImportCsvText(host::ExampleWorksheetCsv(), worksheet);
    if (!example.ok) {
      error = example.message;
      return false;
    }
    if (response_.empty()) response_ = host::ExampleResponseName();
    if (factors_.empty()) factors_ = host::ExampleFactorNames();
    return true;
  }

  void AnswerSetUp(platform::AnsweringDriver& driver) override {
    std::string factorList;
    for (const std::string& factor : factors_) factorList += factor + "\n";
    driver.SetText(NestedSetUpDialog::kTemplateId, NestedSetUpDialog::kResponseEdit, response_);
    driver.SetText(NestedSetUpDialog::kTemplateId, NestedSetUpDialog::kFactorListEdit, factorList);
    driver.SetText(NestedSetUpDialog::kTemplateId, NestedSetUpDialog::kRemarkEdit, remark_);
  }

  // The chart factors go through each chart's options and the chart factor dialog, as a user
  // sets them; the residual charts share one choice.
  std::vector<int> OptionOutputs() const override {
    std::vector<int> types;
    if (meansFactor_ >= 0) types.push_back(kOutputMeansChart);
    if (residualFactor_ >= 0) types.push_back(kOutputResidualsByLevel);
    return types;
  }

  void AnswerOptions(int outputType, platform::AnsweringDriver& driver) override {
    driver.SelectListEntry(ChartFactorDialog::kTemplateId, ChartFactorDialog::kFactorList,
                           outputType == kOutputMeansChart ? meansFactor_ : residualFactor_);
  }

  std::string ResultsJson(host::ReferenceHost& host, int slot,
                          const std::string& statusMessage) override {
    return NestedResultsJson(nested_tool::ReadNestedResults(host.record(slot)), statusMessage);
  }

 private:
  std::string response_;
  std::vector<std::string> factors_;
  std::string remark_;
  int meansFactor_ = -1;  // -1: the instance's own choice
  int residualFactor_ = -1;
};

}  // namespace

ModuleCommand& NestedCommand() {
  static NestedToolCommand command;
  return command;
}

}  // namespace statmod_cli
