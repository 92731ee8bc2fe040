// statmod samplesize: the sample size module's options and the controls of its two set-up dialogs
// that they fill.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli/module_command.h"
#include "host/reference_host.h"
#include "modules/samplesize/cli_results_json.h"
#include "modules/samplesize/descriptor.h"
#include "modules/samplesize/option_fields.h"
#include "modules/samplesize/record.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"
#include "modules/samplesize/string_ids.h"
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
    "TRUE), pchisq, pbinom and ppois to 1e-4 (2e-8 measured), the half-widths with qt, qchisq "
    "and qbeta to 2e-5 relative (8e-9 measured). --sides lower puts the alternative below the "
    "stated value, "
    "upper and two above it; --difference is the distance.";

// The options given as text, as they are typed into the dialogs' fields, with the name of the
// option they set in the module's table of options.
struct ValueOption {
  const char* option;
  const char* field;
  int templateId;
  int controlId;
  const char* help;
};

const ValueOption kValueOptions[] = {
    {"--mean", "mean", SampleSizeParameterDialog::kTemplateId,
     SampleSizeParameterDialog::kValueEdits[0], "the stated mean (default 0)"},
    {"--sd", "standardDeviation", SampleSizeParameterDialog::kTemplateId,
     SampleSizeParameterDialog::kValueEdits[1],
     "the standard deviation (planned for the mean, stated for sd)"},
    {"--proportion", "proportion", SampleSizeParameterDialog::kTemplateId,
     SampleSizeParameterDialog::kValueEdits[2], "the stated proportion"},
    {"--poisson-mean", "poissonMean", SampleSizeParameterDialog::kTemplateId,
     SampleSizeParameterDialog::kValueEdits[3], "the stated Poisson mean"},
    {"--confidence", "confidencePercent", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kConfidenceEdit, "confidence level in percent (default 95)"},
    {"--precision", "absolutePrecision", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kAbsolutePrecisionEdit, "half-width of the interval (goal absolute)"},
    {"--relative-precision", "relativePrecisionPercent", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kRelativePrecisionEdit,
     "half-width in percent of the parameter (goal relative)"},
    {"--power", "powerPercent", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kPowerEdit, "power in percent (goal power)"},
    {"--difference", "difference", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kDifferenceEdit,
     "distance of the alternative from the stated value (goal power; with goal given, the power "
     "at the size)"},
    {"--size", "givenSize", SampleSizeOptionsDialog::kTemplateId,
     SampleSizeOptionsDialog::kGivenSizeEdit, "the sample size given (goal given)"},
};

// The options whose default, when not given, the report and the JSON's inputs print as used;
// every other option that the kind and goal use must be given.
bool HasDefault(const std::string& option, const std::string& goal) {
  return option == "--confidence" || (option == "--mean" && goal != "relative") ||
         (option == "--difference" && goal == "given");
}

bool UsedBy(const std::string& field, const SampleSizeInputs& design) {
  for (const RealOptionField& f : kRealOptionFields) {
    if (field == f.name) return FieldUsed(f, design);
  }
  for (const IntOptionField& f : kIntOptionFields) {
    if (field == f.name) return FieldUsed(f, design);
  }
  return false;
}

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
        ->transform(CLI::IsMember(Names(kKinds), CLI::ignore_case));
    command.add_option("--goal", goal_, "absolute, relative, power or given")
        ->required()
        ->transform(CLI::IsMember(Names(kGoals), CLI::ignore_case));
    command.add_option("--sides", sides_, "two (default), lower or upper")
        ->transform(CLI::IsMember(Names(kSides), CLI::ignore_case));
    AddChoices("--kind", kind_, kKinds, SampleSizeParameterDialog::kTemplateId,
               SampleSizeParameterDialog::kKindButtons);
    for (const ValueOption& value : kValueOptions) {
      command.add_option(value.option, valueTexts_[value.option], value.help);
      const std::string* text = &valueTexts_[value.option];
      // A given size without --difference leaves the difference blank: no power is asked.
      const bool blankWhenGiven = value.controlId == SampleSizeOptionsDialog::kDifferenceEdit;
      const std::string* goal = &goal_;
      table_.Add({kDuringSetUp, value.templateId, value.controlId, value.option,
                  value.controlId == SampleSizeOptionsDialog::kGivenSizeEdit &&
                          value.templateId == SampleSizeOptionsDialog::kTemplateId
                      ? "a whole number"
                      : "a number",
                  ControlAnswer::kText,
                  [text, goal, blankWhenGiven]() -> std::optional<std::string> {
                    if (text->empty() && !(blankWhenGiven && *goal == "given")) {
                      return std::nullopt;
                    }
                    return *text;
                  }});
    }
    // The sidedness before the goal, whose button enables the goal's fields.
    AddChoices("--sides", sides_, kSides, SampleSizeOptionsDialog::kTemplateId,
               SampleSizeOptionsDialog::kSidednessButtons);
    AddChoices("--goal", goal_, kGoals, SampleSizeOptionsDialog::kTemplateId,
               SampleSizeOptionsDialog::kGoalButtons);
    command.footer(kMethodsHelp);
  }

  const OptionTable& optionTable() const override { return table_; }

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
    for (const ValueOption& value : kValueOptions) {
      const bool given = !valueTexts_.at(value.option).empty();
      const bool used = UsedBy(value.field, design);
      if (given && !used) return std::string(value.option) + " is not used by " + chosen;
      if (!given && used && !HasDefault(value.option, goal_)) {
        missing += (missing.empty() ? "" : ", ") + std::string(value.option);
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

  // The options dialog's rules of a value above 0 and of the difference's side.
  std::string RuleMessage(const platform::Refusal& refusal,
                          const OptionControl* /*option*/) const override {
    const std::string got = " (got " + (refusal.text.empty() ? "nothing" : refusal.text) + ")";
    switch (refusal.check.rule) {
      case string_ids::kPrecisionNotPositive:
      case string_ids::kRelativePrecisionNotPositive:
        return "enter a half-width above 0" + got;
      case string_ids::kDifferenceOutOfRange:
        // The bound keeps the alternative within the parameter's range on the side chosen.
        return "enter a distance above 0, up to " + refusal.check.subject + got +
               "; --sides chooses whether the alternative lies above or below the stated value";
      default:
        return std::string();
    }
  }

  bool readsWorksheet() const override { return false; }
  bool LoadExample(host::Worksheet& /*worksheet*/, std::string& /*error*/) override { return true; }

  nlohmann::json ResultsJson(host::ReferenceHost& host, int slot) override {
    return SampleSizeResultsJson(RecordResults(SampleSizeRecordView(host.record(slot))));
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
