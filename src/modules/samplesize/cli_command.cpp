// statmod samplesize: the sample size module's options and how they answer its two dialogs. The
// options dialog is answered twice, in the set-up and again through the report's Options, as a
// user who changes the options of an instance would.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli/module_command.h"
#include "host/reference_host.h"
#include "modules/samplesize/cli_results_json.h"
#include "modules/samplesize/option_fields.h"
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

// What --help says about the methods and their accuracy.
constexpr const char* kMethodsHelp =
    "The size is the module's published method, named in the report and as \"method\" in the "
    "JSON: t-quantile iterations for the mean, a chi-square search and Fisher's approximation for "
    "the standard deviation, normal approximations (the arcsine transformation for a "
    "proportion's power) for the counts. Beside it the exact figures: \"powerAtSize\", the "
    "exact power at that size (one-sample t test by the noncentral t, chi-square test, exact "
    "binomial and Poisson tests with equal tails), and \"exactSize\", the smallest size whose "
    "exact power reaches --power (for the counts, whose power rises in a saw-tooth, the smallest "
    "from which it stays there); for a precision goal the exact interval at the size (t, "
    "chi-square, Clopper-Pearson or Garwood interval at the expected count) and the smallest size "
    "whose half-width meets the goal. The exact powers agree with R's power.t.test(strict = "
    "TRUE), pchisq, pbinom and ppois to 1e-4 (1e-7 measured), the half-widths with qt, qchisq "
    "and qbeta to 2e-5 relative. --sides lower puts the alternative below the stated value, "
    "upper and two above it; --difference is the distance.";

// The options whose default, when not given, the report and the JSON's inputs print as used;
// every other option that the kind and goal use must be given.
bool HasDefault(const std::string& option, const std::string& goal) {
  return option == "--confidence" || (option == "--mean" && goal != "relative") ||
         (option == "--difference" && goal == "given");
}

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
    const int parameters = SampleSizeParameterDialog::kTemplateId;
    const int options = SampleSizeOptionsDialog::kTemplateId;
    AddValue(command, "--mean", "mean", parameters, 141, "the stated mean (default 0)");
    AddValue(command, "--sd", "standardDeviation", parameters, 142,
             "the standard deviation (planned for the mean, stated for sd)");
    AddValue(command, "--proportion", "proportion", parameters, 143, "the stated proportion");
    AddValue(command, "--poisson-mean", "poissonMean", parameters, 144, "the stated Poisson mean");
    AddValue(command, "--confidence", "confidencePercent", options,
             SampleSizeOptionsDialog::kConfidenceEdit, "confidence level in percent (default 95)");
    AddValue(command, "--precision", "absolutePrecision", options,
             SampleSizeOptionsDialog::kAbsolutePrecisionEdit,
             "half-width of the interval (goal absolute)");
    AddValue(command, "--relative-precision", "relativePrecisionPercent", options,
             SampleSizeOptionsDialog::kRelativePrecisionEdit,
             "half-width in percent of the parameter (goal relative)");
    AddValue(command, "--power", "powerPercent", options, SampleSizeOptionsDialog::kPowerEdit,
             "power in percent (goal power)");
    AddValue(command, "--difference", "difference", options,
             SampleSizeOptionsDialog::kDifferenceEdit,
             "distance of the alternative from the stated value (goal power; with goal given, the "
             "power at the size)");
    AddValue(command, "--size", "givenSize", options, SampleSizeOptionsDialog::kGivenSizeEdit,
             "the sample size given (goal given)");
    command.footer(kMethodsHelp);
  }

  std::string CheckOptions(bool haveFile) const override {
    if (haveFile) return "the sample size reads no worksheet";
    for (const char* option : {"--confidence", "--power"}) {
      const std::string& text = valueTexts_.at(option);
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      if (!text.empty() && *end == '\0' && value < 1.0) {
        return std::string(option) + " " + text + ": give percent, e.g. " +
               (std::string(option) == "--power" ? "80" : "95");
      }
    }
    // The options that the kind and goal use must be given unless their default is printed as
    // used; the others must not be.
    SampleSizeInputs design;
    design.parameterKind = kKinds.at(kind_);
    design.sizingGoal = kGoals.at(goal_);
    const std::string chosen = "--kind " + kind_ + " --goal " + goal_;
    std::string missing;
    for (const Value& value : values_) {
      const bool given = !valueTexts_.at(value.option).empty();
      const bool used = UsedBy(value.field, design);
      if (given && !used) return value.option + " is not used by " + chosen;
      if (!given && used && !HasDefault(value.option, goal_)) {
        missing += (missing.empty() ? "" : ", ") + value.option;
      }
    }
    if (!missing.empty()) return chosen + " needs " + missing;
    // The options dialog offers no relative precision of a zero mean.
    if (kind_ == "mean" && goal_ == "relative" &&
        std::strtod(valueTexts_.at("--mean").c_str(), nullptr) == 0.0) {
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
    return SampleSizeResultsJson(RecordResults(SampleSizeRecordView(host.record(slot))),
                                 statusMessage);
  }

 private:
  struct Value {
    std::string option;
    std::string field;  // the option's name in the module's table of options
    int templateId;
    int controlId;
  };

  static bool UsedBy(const std::string& field, const SampleSizeInputs& design) {
    for (const RealOptionField& f : kRealOptionFields) {
      if (field == f.name) return FieldUsed(f, design);
    }
    for (const IntOptionField& f : kIntOptionFields) {
      if (field == f.name) return FieldUsed(f, design);
    }
    return false;
  }

  static std::vector<std::string> Names(const std::map<std::string, int>& table) {
    std::vector<std::string> names;
    for (const auto& entry : table) names.push_back(entry.first);
    return names;
  }

  void AddValue(CLI::App& command, const std::string& option, const std::string& field,
                int templateId, int controlId, const std::string& help) {
    values_.push_back({option, field, templateId, controlId});
    command.add_option(option, valueTexts_[option], help);
  }

  // The values given are typed into their fields as given, so that the dialog reads and checks
  // them as it reads what a user types. A given size without --difference leaves the difference
  // blank: no power is asked.
  void AnswerValues(platform::AnsweringDriver& driver, int templateId) {
    for (const Value& value : values_) {
      const std::string& text = valueTexts_[value.option];
      const bool blank = value.option == "--difference" && goal_ == "given";
      if (value.templateId == templateId && (!text.empty() || blank)) {
        driver.SetText(templateId, value.controlId, text);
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
  std::map<std::string, std::string> valueTexts_;
};

}  // namespace

ModuleCommand& SampleSizeCommand() {
  static SampleSizeToolCommand command;
  return command;
}

}  // namespace statmod_cli
