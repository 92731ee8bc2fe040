// statmod distribution: the distribution module's options and how they answer its dialogs.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/module_command.h"
#include "common/resource_strings.h"
#include "host/reference_host.h"
#include "modules/distribution/cli_json.h"
#include "modules/distribution/distribution_module.h"
#include "modules/distribution/family_choice_dialog.h"
#include "modules/distribution/option_values_dialogs.h"
#include "modules/distribution/parameter_dialogs.h"
#include "platform/answering_driver.h"
#include "plugin/output_types.h"

namespace statmod_cli {
namespace {

// A family's name as the tool compares it: lower case, '-' and '_' as blanks.
std::string Folded(const std::string& name) {
  std::string folded;
  for (char ch : name) {
    const char c = ch == '-' || ch == '_' ? ' ' : ch;
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

// The choice a --family names (a name or an index 0..21), or -1.
int ChoiceOf(const std::string& family) {
  for (int i = 0; i < kFamilyChoiceCount; ++i) {
    if (Folded(family) == Folded(LoadResString(FamilyChoiceOf(i).nameStringId))) return i;
    if (family == std::to_string(i)) return i;
  }
  return -1;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ',')) parts.push_back(part);
  if (!text.empty() && text.back() == ',') parts.push_back(std::string());
  return parts;
}

// The family's parameters in their order: "Probability of success, Number of trials".
std::string ParameterOrder(const FamilyChoiceEntry& family) {
  std::string order;
  for (int c = 0; c < family.parameterCount; ++c) {
    order += (c > 0 ? ", " : "") + LoadResString(ParameterLabelOf(family, c));
  }
  return order;
}

class DistributionToolCommand : public ModuleCommand {
 public:
  std::string name() const override { return "distribution"; }
  std::string summary() const override {
    return "probability distributions (density, distribution function, quantiles)";
  }
  std::vector<int> outputTypes() const override {
    return {kOutputReport,        kOutputValues,        kOutputQuantiles,
            kOutputTable,         kOutputDensityChart,  kOutputCdfChart,
            kOutputQuantileChart, kOutputSurvivalChart, kOutputHazardChart};
  }
  std::vector<int> defaultOutputs() const override {
    return {kOutputReport, kOutputValues, kOutputQuantiles, kOutputTable};
  }

  void AddOptions(CLI::App& command) override {
    command.add_option("--family", family_, "the family: its name or its index 0..21")->required();
    command.add_option("--row", rows_,
                       "one row of parameters \"P1,P2[,P3]\" in the family's order (up to 5)");
    command.add_option("--at", at_, "up to 5 values x at which output 2 evaluates")->delimiter(',');
    command
        .add_option("--percents", percents_,
                    "up to 5 probabilities in percent at which output 3 inverts")
        ->delimiter(',');
    command.add_option("--points", points_, "points of output 4's table (2 to 100000)");
    command.footer(
        "Accuracy: that of the library's routines; the normal distribution function within "
        "7.5e-8, values built on its log-gamma function within about 3.4e-7 relative, the "
        "Student t quantile (Hill's approximation) within 3.5e-4 relative from 3 to 5 degrees "
        "of freedom.");
  }

  std::string CheckOptions(bool haveFile) const override {
    if (haveFile) return "the distribution module reads no worksheet";
    if (ChoiceOf(family_) < 0) return "--family: no family " + family_ + " (give a name or 0..21)";
    if (rows_.size() > kParameterRowCount) return "give at most 5 --row";
    const FamilyChoiceEntry& family = FamilyChoiceOf(ChoiceOf(family_));
    for (const std::string& row : rows_) {
      if (static_cast<int>(Split(row).size()) != family.parameterCount) {
        return "--row \"" + row + "\": the " + LoadResString(family.nameStringId) +
               " family takes " + std::to_string(family.parameterCount) + " parameters, " +
               ParameterOrder(family);
      }
    }
    if (at_.size() > 5 || percents_.size() > 5) return "give at most 5 --at and 5 --percents";
    if (points_.has_value() && (*points_ < 2 || *points_ > distribution_layout::kMostPointCount)) {
      return "--points: give from 2 to " + std::to_string(distribution_layout::kMostPointCount) +
             " points (got " + std::to_string(*points_) + ")";
    }
    return std::string();
  }

  bool readsWorksheet() const override { return false; }
  bool explainsOutputs() const override { return false; }
  bool LoadExample(host::Worksheet& /*worksheet*/, std::string& /*error*/) override {
    return true;  // no worksheet
  }

  void AnswerSetUp(platform::AnsweringDriver& driver) override {
    const int choice = ChoiceOf(family_);
    for (int i = 0; i < kFamilyChoiceCount; ++i) {
      driver.SetCheck(FamilyChoiceDialog::kTemplateId, FamilyChoiceDialog::kFirstFamilyButton + i,
                      i == choice ? 1 : 0);
    }
    driver.SetButton(FamilyChoiceDialog::kTemplateId, platform::kIdOk);
  }

  std::vector<int> OptionOutputs() const override {
    std::vector<int> types;
    if (!rows_.empty()) types.push_back(kOutputReport);
    if (!at_.empty()) types.push_back(kOutputValues);
    if (!percents_.empty()) types.push_back(kOutputQuantiles);
    if (points_.has_value()) types.push_back(kOutputTable);
    return types;
  }

  void AnswerOptions(int outputType, platform::AnsweringDriver& driver) override {
    if (outputType == kOutputReport) {
      const FamilyChoiceEntry& family = FamilyChoiceOf(ChoiceOf(family_));
      const int dialog =
          family.dialog == ParameterDialogKind::kOneParameter   ? OneParameterDialog::kTemplateId
          : family.dialog == ParameterDialogKind::kTwoParameter ? TwoParameterDialog::kTemplateId
                                                                : TriangularDialog::kTemplateId;
      // Every field is typed: the given rows, the others blank.
      for (int r = 0; r < kParameterRowCount; ++r) {
        const std::vector<std::string> values =
            r < static_cast<int>(rows_.size()) ? Split(rows_[r]) : std::vector<std::string>();
        for (int c = 0; c < family.parameterCount; ++c) {
          driver.SetText(dialog, kParameterControls[c][r],
                         c < static_cast<int>(values.size()) ? values[c] : std::string());
        }
      }
      driver.SetButton(dialog, platform::kIdOk);
    } else if (outputType == kOutputValues || outputType == kOutputQuantiles) {
      const bool values = outputType == kOutputValues;
      const std::vector<std::string>& numbers = values ? at_ : percents_;
      const int dialog =
          values ? FiveNumbersDialog::kValuesTemplateId : FiveNumbersDialog::kPercentsTemplateId;
      for (int i = 0; i < FiveNumbersDialog::kCount; ++i) {
        driver.SetText(dialog, FiveNumbersDialog::kNumberControls[i],
                       i < static_cast<int>(numbers.size()) ? numbers[i] : std::string());
      }
      driver.SetButton(dialog, platform::kIdOk);
    } else if (outputType == kOutputTable) {
      driver.SetText(PointCountDialog::kTemplateId, PointCountDialog::kCountControl,
                     std::to_string(points_.value_or(0)));
      driver.SetButton(PointCountDialog::kTemplateId, platform::kIdOk);
    }
  }

  std::string ResultsJson(host::ReferenceHost& host, int slot,
                          const std::string& statusMessage) override {
    const DistributionRecordView record(host.record(slot));
    const DistributionResults results =
        ComputeDistribution(ReadRecordInputs(record), TablePart::kWith);
    nlohmann::json document = {{"module", "distribution"},
                               {"status", statusMessage.empty() ? "valid" : statusMessage}};
    document.update(DistributionResultsFields(results));
    if (!statusMessage.empty()) document["rows"] = nlohmann::json::array();
    return document.dump();
  }

 private:
  std::string family_;
  std::vector<std::string> rows_;
  std::vector<std::string> at_;
  std::vector<std::string> percents_;
  std::optional<int> points_;
};

}  // namespace

ModuleCommand& DistributionCommand() {
  static DistributionToolCommand command;
  return command;
}

}  // namespace statmod_cli
