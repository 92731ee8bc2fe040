// statmod samplesize: the sample size module's options and the controls of its two set-up dialogs
// that they fill.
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
#include "modules/samplesize/descriptor.h"
#include "modules/samplesize/record.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"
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

// The options given as text, as they are typed into the dialogs' fields.
struct ValueOption {
  const char* option;
  int templateId;
  int controlId;
  const char* help;
};

const ValueOption kValueOptions[] = {
    {"--mean", SampleSizeParameterDialog::kTemplateId, SampleSizeParameterDialog::kValueEdits[0],
     "the stated mean"},
    {"--sd", SampleSizeParameterDialog::kTemplateId, SampleSizeParameterDialog::kValueEdits[1],
     "the standard deviation"},
    {"--proportion", SampleSizeParameterDialog::kTemplateId,
     SampleSizeParameterDialog::kValueEdits[2], "the stated proportion"},
    {"--poisson-mean", SampleSizeParameterDialog::kTemplateId,
     SampleSizeParameterDialog::kValueEdits[3], "the stated Poisson mean"},
    {"--confidence", SampleSizeOptionsDialog::kTemplateId, SampleSizeOptionsDialog::kConfidenceEdit,
     "confidence level in percent"},
    {"--precision", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kAbsolutePrecisionEdit, "half-width of the interval"},
    {"--relative-precision", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kRelativePrecisionEdit, "half-width in percent of the parameter"},
    {"--power", SampleSizeOptionsDialog::kTemplateId, SampleSizeOptionsDialog::kPowerEdit,
     "power in percent"},
    {"--difference", SampleSizeOptionsDialog::kTemplateId, SampleSizeOptionsDialog::kDifferenceEdit,
     "difference to detect"},
    {"--size", SampleSizeOptionsDialog::kTemplateId, SampleSizeOptionsDialog::kGivenSizeEdit,
     "the sample size given"},
};

class SampleSizeToolCommand : public ModuleCommand {
 public:
  std::string name() const override { return "samplesize"; }
  std::string summary() const override {
    return "sample size for a mean, standard deviation, proportion or Poisson mean";
  }
  const std::vector<ModuleOutput>& outputs() const override { return SampleSizeModule().outputs; }

  void AddOptions(CLI::App& command) override {
    command.add_option("--kind", kind_, "mean, sd, proportion or poisson")
        ->required()
        ->check(CLI::IsMember(Names(kKinds)));
    command.add_option("--goal", goal_, "absolute, relative, power or given")
        ->required()
        ->check(CLI::IsMember(Names(kGoals)));
    command.add_option("--sides", sides_, "two (default), lower or upper")
        ->check(CLI::IsMember(Names(kSides)));
    AddChoices("--kind", kind_, kKinds, SampleSizeParameterDialog::kTemplateId,
               SampleSizeParameterDialog::kKindButtons);
    for (const ValueOption& value : kValueOptions) {
      command.add_option(value.option, valueTexts_[value.option], value.help);
      const std::string* text = &valueTexts_[value.option];
      table_.Add({kDuringSetUp, value.templateId, value.controlId, value.option,
                  value.controlId == SampleSizeOptionsDialog::kGivenSizeEdit &&
                          value.templateId == SampleSizeOptionsDialog::kTemplateId
                      ? "a whole number"
                      : "a number",
                  ControlAnswer::kText, [text]() -> std::optional<std::string> {
                    if (text->empty()) return std::nullopt;
                    return *text;
                  }});
    }
    // The sidedness before the goal, whose button enables the goal's fields.
    AddChoices("--sides", sides_, kSides, SampleSizeOptionsDialog::kTemplateId,
               SampleSizeOptionsDialog::kSidednessButtons);
    AddChoices("--goal", goal_, kGoals, SampleSizeOptionsDialog::kTemplateId,
               SampleSizeOptionsDialog::kGoalButtons);
  }

  const OptionTable& optionTable() const override { return table_; }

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

  nlohmann::json ResultsJson(host::ReferenceHost& host, int slot) override {
    using nlohmann::json;
    SampleSizeRecordView record(host.record(slot));
    const int status = record.statusCode();
    json document;
    // An impossible size is the missing value in the record and the report, null here.
    const bool sized = status == 0 && record.sampleSize() != kMissingInt;
    document["sampleSize"] = sized ? json(record.sampleSize().get()) : json(nullptr);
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
    return document;
  }

 private:
  static std::vector<std::string> Names(const std::map<std::string, int>& table) {
    std::vector<std::string> names;
    for (const auto& entry : table) names.push_back(entry.first);
    return names;
  }

  // The radio buttons of a choice, each pressed when the option names its choice.
  void AddChoices(const char* option, const std::string& chosen,
                  const std::map<std::string, int>& choices, int templateId, const int* buttons) {
    for (const auto& [word, index] : choices) {
      const std::string choice = word;
      table_.Add({kDuringSetUp, templateId, buttons[index], option, word, ControlAnswer::kPress,
                  [&chosen, choice]() -> std::optional<std::string> {
                    return std::string(chosen == choice ? "1" : "0");
                  }});
    }
  }

  std::string kind_;
  std::string goal_;
  std::string sides_ = "two";
  std::map<std::string, std::string> valueTexts_;
  OptionTable table_;
};

}  // namespace

ModuleCommand& SampleSizeCommand() {
  static SampleSizeToolCommand command;
  return command;
}

}  // namespace statmod_cli
