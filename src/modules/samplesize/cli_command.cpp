// statmod samplesize: the sample size module's options and how they answer its two dialogs. The
// options dialog is answered twice, in the set-up and again through the report's Options, as a
// user who changes the options of an instance would.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli/module_command.h"
#include "common/missing_value.h"
#include "host/chart_store.h"
#include "host/reference_host.h"
#include "modules/samplesize/record.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"
#include "platform/answering_driver.h"
#include "plugin/output_types.h"

namespace statmod_cli {
namespace {

const std::map<std::string, int> kKinds = {{"mean", kKindMean},
                                           {"sd", kKindStandardDeviation},
                                           {"proportion", kKindProportion},
                                           {"poisson", kKindPoissonMean}};
const std::map<std::string, int> kGoals = {{"absolute", kGoalAbsolutePrecision},
                                           {"relative", kGoalRelativePrecision},
                                           {"power", kGoalPower},
                                           {"given", kGoalGivenSize}};
const std::map<std::string, int> kSides = {
    {"two", kTwoSided}, {"lower", kLowerSided}, {"upper", kUpperSided}};

class SampleSizeToolCommand : public ModuleCommand {
 public:
  std::string name() const override { return "samplesize"; }
  std::string summary() const override {
    return "sample size for a mean, standard deviation, proportion or Poisson mean";
  }
  std::vector<int> outputTypes() const override { return {kOutputReport, kOutputPowerChart}; }
  std::vector<int> defaultOutputs() const override { return {kOutputReport}; }

  void AddOptions(CLI::App& command) override {
    command.add_option("--kind", kind_, "mean, sd, proportion or poisson")
        ->required()
        ->check(CLI::IsMember(Names(kKinds)));
    command.add_option("--goal", goal_, "absolute, relative, power or given")
        ->required()
        ->check(CLI::IsMember(Names(kGoals)));
    command.add_option("--sides", sides_, "two (default), lower or upper")
        ->check(CLI::IsMember(Names(kSides)));
    AddValue(command, "--mean", SampleSizeParameterDialog::kTemplateId, 141, "the stated mean");
    AddValue(command, "--sd", SampleSizeParameterDialog::kTemplateId, 142,
             "the standard deviation");
    AddValue(command, "--proportion", SampleSizeParameterDialog::kTemplateId, 143,
             "the stated proportion");
    AddValue(command, "--poisson-mean", SampleSizeParameterDialog::kTemplateId, 144,
             "the stated Poisson mean");
    AddValue(command, "--confidence", SampleSizeOptionsDialog::kTemplateId,
             SampleSizeOptionsDialog::kConfidenceEdit, "confidence level in percent");
    AddValue(command, "--precision", SampleSizeOptionsDialog::kTemplateId,
             SampleSizeOptionsDialog::kAbsolutePrecisionEdit, "half-width of the interval");
    AddValue(command, "--relative-precision", SampleSizeOptionsDialog::kTemplateId,
             SampleSizeOptionsDialog::kRelativePrecisionEdit,
             "half-width in percent of the parameter");
    AddValue(command, "--power", SampleSizeOptionsDialog::kTemplateId,
             SampleSizeOptionsDialog::kPowerEdit, "power in percent");
    AddValue(command, "--difference", SampleSizeOptionsDialog::kTemplateId,
             SampleSizeOptionsDialog::kDifferenceEdit, "difference to detect");
    AddValue(command, "--size", SampleSizeOptionsDialog::kTemplateId,
             SampleSizeOptionsDialog::kGivenSizeEdit, "the sample size given");
  }

  std::string CheckOptions(bool haveFile) const override {
    if (haveFile) return "the sample size reads no worksheet";
    // The options dialog offers no relative precision of a zero mean (the default mean).
    auto mean = valueTexts_.find("--mean");
    const bool zeroMean = mean == valueTexts_.end() || mean->second.empty() ||
                          std::strtod(mean->second.c_str(), nullptr) == 0.0;
    if (kind_ == "mean" && goal_ == "relative" && zeroMean) {
      return "a relative precision of the mean needs --mean other than 0";
    }
    return std::string();
  }

  bool readsWorksheet() const override { return false; }
  bool LoadExample(host::Worksheet& /*worksheet*/, std::string& /*error*/) override { return true; }

  void AnswerSetUp(platform::AnsweringDriver& driver) override {
    driver.PressCommand(SampleSizeParameterDialog::kTemplateId,
                        SampleSizeParameterDialog::kKindButtons[kKinds.at(kind_)]);
    AnswerValues(driver, SampleSizeParameterDialog::kTemplateId);
    AnswerOptionsDialog(driver);
  }

  std::vector<int> OptionOutputs() const override { return {kOutputReport}; }

  void AnswerOptions(int /*outputType*/, platform::AnsweringDriver& driver) override {
    AnswerOptionsDialog(driver);
  }

  std::string ResultsJson(host::ReferenceHost& host, int slot,
                          const std::string& statusMessage) override {
    using nlohmann::json;
    SampleSizeRecordView record(host.record(slot));
    const int status = record.statusCode();
    json document;
    document["module"] = "samplesize";
    document["status"] = status;
    document["message"] = status == 0 ? json(nullptr) : json(statusMessage);
    document["sampleSize"] = status == 0 ? json(record.sampleSize().get()) : json(nullptr);
    const bool achieved = status == 0 && record.sizingGoal() == kGoalGivenSize &&
                          record.parameterKind() != kKindStandardDeviation &&
                          record.achievedPrecision() != kMissingValue;
    document["achievedPrecision"] =
        achieved ? json(record.achievedPrecision().get()) : json(nullptr);
    document["smallExpectationWarning"] = record.smallExpectationWarning().get();
    json power = json::array();
    const host::StoredChart* chart = host.charts().Latest(slot, kOutputPowerChart);
    if (chart != nullptr) {
      for (int p = 0; p < chart->streamPointCount(); ++p) {
        power.push_back({chart->streamValue(p, 0), chart->streamValue(p, 1)});
      }
    }
    document["power"] = power;
    return document.dump();
  }

 private:
  struct Value {
    int templateId;
    int controlId;
  };

  static std::vector<std::string> Names(const std::map<std::string, int>& table) {
    std::vector<std::string> names;
    for (const auto& entry : table) names.push_back(entry.first);
    return names;
  }

  void AddValue(CLI::App& command, const std::string& option, int templateId, int controlId,
                const std::string& help) {
    values_.push_back({templateId, controlId});
    command.add_option(option, valueTexts_[option], help);
    options_.push_back(option);
  }

  // The values given are typed into their fields as given, so that the dialog reads and checks
  // them as it reads what a user types.
  void AnswerValues(platform::AnsweringDriver& driver, int templateId) {
    for (std::size_t i = 0; i < values_.size(); ++i) {
      const std::string& text = valueTexts_[options_[i]];
      if (values_[i].templateId == templateId && !text.empty()) {
        driver.SetText(templateId, values_[i].controlId, text);
      }
    }
  }

  void AnswerOptionsDialog(platform::AnsweringDriver& driver) {
    const int id = SampleSizeOptionsDialog::kTemplateId;
    platform::AnsweringDriver::DialogAnswer& answer = driver.Answer(id);
    answer.commands.clear();
    answer.commands.push_back(SampleSizeOptionsDialog::kSidednessButtons[kSides.at(sides_)]);
    answer.commands.push_back(SampleSizeOptionsDialog::kGoalButtons[kGoals.at(goal_)]);
    AnswerValues(driver, id);
  }

  std::string kind_;
  std::string goal_;
  std::string sides_ = "two";
  std::vector<Value> values_;
  std::vector<std::string> options_;
  std::map<std::string, std::string> valueTexts_;
};

}  // namespace

ModuleCommand& SampleSizeCommand() {
  static SampleSizeToolCommand command;
  return command;
}

}  // namespace statmod_cli
