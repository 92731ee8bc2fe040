// statmod distribution: the distribution module's options and the controls of its dialogs that
// they fill.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/module_command.h"
#include "host/reference_host.h"
#include "modules/distribution/cli_family_list.h"
#include "modules/distribution/cli_json.h"
#include "modules/distribution/descriptor.h"
#include "modules/distribution/distribution_module.h"
#include "modules/distribution/family_choice_dialog.h"
#include "modules/distribution/member_text.h"
#include "modules/distribution/option_values_dialogs.h"
#include "modules/distribution/parameter_dialogs.h"
#include "modules/distribution/string_ids.h"
#include "plugin/output_types.h"
#include "stats/family_catalog.h"

namespace statmod_cli {
namespace {

// A trailing comma leaves an empty last part, which getline alone would drop: "0.5," gives "0.5"
// and "", while "" gives no part at all. The parts keep any blanks, and their count is what
// CheckOptions compares with the family's parameter count.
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
  // Serves CheckOptions when a row has the wrong number of parts, so that the refusal says what to
  // give and in which order.
  std::string order;
  for (int c = 0; c < family.parameterCount; ++c) {
    order += (c > 0 ? ", " : "") + ParameterCaption(family, c);
  }
  return order;
}

// The n-th in words, for a refusal that names a row or a value by its place.
std::string Place(const char* what, int index) {
  // The index is 0-based and the text counts from 1: Place("--row", 0) gives "--row 1".
  return std::string(what) + " " + std::to_string(index + 1);
}

// Turns the command line into answers for the module's dialogs. Parsing fills the option members,
// CheckOptions refuses wrong combinations and counts, and the table built by AddTable then hands
// each dialog control its text through a callback that reads those members. With --list none of
// this computes anything: Listing supplies the whole output.
class DistributionToolCommand : public ModuleCommand {
 public:
  std::string name() const override { return "distribution"; }
  std::string summary() const override {
    return "probability distributions (density, distribution function, quantiles)";
  }
  const std::vector<ModuleOutput>& outputs() const override { return DistributionModule().outputs; }

  // Binds each option to its member. The callback on --family takes the name from its argument,
  // since family_ itself need not be filled yet at that moment, and rebuilds the table with that
  // family's captions.
  void AddOptions(CLI::App& command) override {
    // The table names each parameter field by the family's label once the family is known.
    command
        .add_option("--family", family_,
                    "the family: its index 0..21, its name or another name (t, chisq, uniform, "
                    "lognormal, ...), letter case aside; required unless --list")
        ->each([this](const std::string& family) { AddTable(FamilyChoiceNamed(family)); });
    command.add_flag("--list", list_,
                     "print the families (index, name, other names, parameters in their order "
                     "and what each takes, the R function) and compute nothing; with --family "
                     "only that family, with --json as a JSON document");
    // No delimiter is set here, unlike for --at and --percents: each --row keeps its commas as one
    // text, which Split takes apart later. A delimiter would turn "0.5,10" into two rows.
    command.add_option("--row", rows_,
                       "one row of parameters \"P0,P1[,P2]\" in the family's order, that of its "
                       "parameter dialog's columns and of --list (up to 5; binomial: probability "
                       "of success, then number of trials)");
    command.add_option("--at", at_, "up to 5 values x at which output 2 evaluates")->delimiter(',');
    command
        .add_option("--percents", percents_,
                    "up to 5 probabilities in percent at which output 3 inverts")
        ->delimiter(',');
    command.add_option("--points", points_, "points of output 4's table (2 to 100000)");
    command.footer(
        "Accuracy: that of the library's routines (FamilyDensity, FamilyCdf, FamilySurvival "
        "and FamilyQuantile for each family), measured against high-precision reference "
        "values: statmod eval --list gives each one's bound and the worst error measured.");
    // Builds the table with neutral labels such as "--row 1, parameter 2", so that it is complete
    // even when --family is never given.
    AddTable(-1);
  }

  const OptionTable& optionTable() const override { return table_; }

  // Returns the first refusal found, or an empty string when the options can be used. The order
  // matters: the family is known to exist before anything below looks it up.
  std::string CheckOptions(bool haveFile) const override {
    if (haveFile) return "the distribution module reads no worksheet";
    if (family_.empty() && !list_) {
      return "--family is required (statmod distribution --list gives the families)";
    }
    // Comes before the --list branch, so a misspelt family is refused there too instead of listing
    // every family.
    if (!family_.empty() && FamilyChoiceNamed(family_) < 0) return UnknownFamilyMessage(family_);
    if (list_) {
      if (!rows_.empty() || !at_.empty() || !percents_.empty() || points_.has_value()) {
        return "--list prints the families and computes nothing: give it alone, with --family "
               "or --json";
      }
      return std::string();
    }
    if (rows_.size() > kParameterRowCount) return "give at most 5 --row";
    // The lookup needs a valid choice, which holds here: an empty family without --list, an
    // unknown one and --list itself have all returned above.
    const FamilyChoiceEntry& family = FamilyChoiceOf(FamilyChoiceNamed(family_));
    for (const std::string& row : rows_) {
      // Only the number of parts is compared, not their content. For the binomial family "0.5" is
      // refused (one part for two parameters), while "0.5," passes and leaves the second field an
      // empty text.
      if (static_cast<int>(Split(row).size()) != family.parameterCount) {
        return "--row \"" + row + "\": the " + FamilyNameText(family) + " family takes " +
               std::to_string(family.parameterCount) + " parameters, " + ParameterOrder(family);
      }
    }
    if (at_.size() > 5 || percents_.size() > 5) return "give at most 5 --at and 5 --percents";
    return std::string();
  }

  // Without --list the result is nullopt, which differs from an empty text. The JSON is joined by
  // hand because a nlohmann::json object sorts its keys and would put "families" before "module".
  std::optional<std::string> Listing(bool json) const override {
    if (!list_) return std::nullopt;
    // -1 stands for all families. An unknown name would give -1 as well, so CheckOptions must have
    // accepted the options first.
    const FamilyChoice only = family_.empty() ? -1 : FamilyChoiceNamed(family_);
    if (!json) return FamilyListText(only);
    // The module first, as in the results' document.
    return "{\"module\":" + nlohmann::json(name()).dump() +
           ",\"families\":" + FamilyListJson(only).dump() + "}\n";
  }

  bool readsWorksheet() const override { return false; }
  bool explainsOutputs() const override { return false; }
  bool LoadExample(host::Worksheet& /*worksheet*/, std::string& /*error*/) override {
    return true;  // no worksheet
  }

  // The rules of the parameter dialogs in the tool's words.
  std::string RuleMessage(const platform::Refusal& refusal,
                          const OptionControl* /*option*/) const override {
    // Only rules whose dialog wording does not suit a command line are reworded; any other rule
    // gives an empty string. In the last case a subject of "0" and a text of "-1" read "enter a
    // value above 0 (got -1)".
    switch (refusal.check.rule) {
      case string_ids::kRowIncompleteInRow:
        return "give every parameter of the row";
      case string_ids::kUpperEndNotAboveInRow:
        return "the highest value must be above the lowest";
      case string_ids::kMissingValueTypedInRow:
        return "-32768 stands for a blank value and cannot be given";
      case string_ids::kEnterParameterAbove:
        return "enter a value above " + refusal.check.subject + " (got " + refusal.text + ")";
      default:
        return std::string();
    }
  }

  // Computes the results anew from the inputs stored in the slot's record, rather than reading
  // figures back from the output.
  nlohmann::json ResultsJson(host::ReferenceHost& host, int slot) override {
    const DistributionRecordView record(host.record(slot));
    return DistributionResultsFields(
        ComputeDistribution(ReadRecordInputs(record), TablePart::kWith));
  }

 private:
  // The family choice in the set-up; output 1's parameter rows in the dialog of the family's
  // kind, every field typed (the rows given, the others blank); outputs 2 and 3's five numbers;
  // output 4's count.
  void AddTable(int choice) {
    // Starts from an empty table, because this runs again once the family is known; without the
    // reset every control would be entered twice.
    table_ = OptionTable();
    const FamilyChoiceEntry* family = FindFamilyChoice(choice);
    for (int i = 0; i < kFamilyChoiceCount; ++i) {
      // One entry per family button. The callback reads family_ when it is called, not when the
      // table is built, and answers "1" for the chosen family's button and "0" for the others.
      table_.Add({kDuringSetUp, FamilyChoiceDialog::kTemplateId,
                  FamilyChoiceDialog::kFirstFamilyButton + i, "--family",
                  FamilyInfoOf(FamilyChoiceOf(i).code)->name, ControlAnswer::kCheck,
                  [this, i]() -> std::optional<std::string> {
                    return std::string(FamilyChoiceNamed(family_) == i ? "1" : "0");
                  }});
    }
    const int dialogs[] = {OneParameterDialog::kTemplateId, TwoParameterDialog::kTemplateId,
                           TriangularDialog::kTemplateId};
    // All three parameter dialogs are entered for every row and parameter, since the family may
    // still be unknown. RowField later answers only for the dialog that the family uses.
    for (int dialog : dialogs) {
      for (int r = 0; r < kParameterRowCount; ++r) {
        for (int c = 0; c < kMaxFamilyParameters; ++c) {
          // The caption and the expected range exist only for parameters the family has; the
          // control array is indexed by parameter first, then by row.
          const bool named = family != nullptr && c < family->parameterCount;
          table_.Add({kOutputReport, dialog, kParameterControls[c][r],
                      Place("--row", r) + ", " +
                          (named ? ParameterCaption(*family, c) : Place("parameter", c)),
                      named ? Expected(*family, c) : std::string(), ControlAnswer::kText,
                      [this, dialog, r, c] { return RowField(dialog, r, c); }});
        }
      }
    }
    for (const auto& [type, numbers, option] :
         {std::tuple<int, const std::vector<std::string>*, const char*>{kOutputValues, &at_,
                                                                        "--at"},
          {kOutputQuantiles, &percents_, "--percents"}}) {
      const int dialog = type == kOutputValues ? FiveNumbersDialog::kValuesTemplateId
                                               : FiveNumbersDialog::kPercentsTemplateId;
      for (int i = 0; i < FiveNumbersDialog::kCount; ++i) {
        // A plain copy of the pointer, since a lambda cannot capture a structured binding before
        // C++20. It points to at_ or percents_, so it stays valid after the loop's tuples are
        // gone.
        const std::vector<std::string>* given = numbers;
        table_.Add({type, dialog, FiveNumbersDialog::kNumberControls[i],
                    std::string(option) + ", " + Place("value", i), "a number",
                    ControlAnswer::kText, [given, i]() -> std::optional<std::string> {
                      // Nothing given means no answer for the whole dialog; otherwise the fields
                      // past the last value are blank. "--at 1,2" gives "1", "2" and then empty
                      // texts.
                      if (given->empty()) return std::nullopt;
                      return i < static_cast<int>(given->size()) ? (*given)[i] : std::string();
                    }});
      }
    }
    table_.Add({kOutputTable, PointCountDialog::kTemplateId, PointCountDialog::kCountControl,
                "--points", "a whole number", ControlAnswer::kText,
                [this]() -> std::optional<std::string> {
                  if (!points_.has_value()) return std::nullopt;
                  return std::to_string(*points_);
                }});
  }

  // What parameter c of the family's rows takes, as a refusal of its text names it: "a whole
  // number from 1 to 99999999", "a number from the Lowest value to 99999999.99".
  static std::string Expected(const FamilyChoiceEntry& family, int c) {
    // The first parameter has no predecessor, hence the empty text; the caption before it is used
    // only for a field whose lower bound is the previous parameter.
    return ParameterTakes(family, c, c > 0 ? "the " + ParameterCaption(family, c - 1) : "");
  }

  // The text of parameter c of row r in the family's own dialog, when rows are given.
  std::optional<std::string> RowField(int dialog, int r, int c) const {
    // nullopt means the control gets no answer from the options, an empty string that it is to be
    // blank. The family lookup below relies on CheckOptions having accepted the name.
    if (rows_.empty()) return std::nullopt;
    const FamilyChoiceEntry& family = FamilyChoiceOf(FamilyChoiceNamed(family_));
    const int own =
        family.dialog == ParameterDialogKind::kOneParameter   ? OneParameterDialog::kTemplateId
        : family.dialog == ParameterDialogKind::kTwoParameter ? TwoParameterDialog::kTemplateId
                                                              : TriangularDialog::kTemplateId;
    if (dialog != own || c >= family.parameterCount) return std::nullopt;
    // With two rows given, the controls of the third row onwards are blanked.
    if (r >= static_cast<int>(rows_.size())) return std::string();
    const std::vector<std::string> values = Split(rows_[r]);
    return c < static_cast<int>(values.size()) ? values[c] : std::string();
  }

 private:
  std::string family_;
  bool list_ = false;
  // Kept as typed, like the values below, so that the dialog fields receive the user's own text
  // and not a number formatted again.
  std::vector<std::string> rows_;
  std::vector<std::string> at_;
  std::vector<std::string> percents_;
  std::optional<int> points_;
  // Its callbacks hold this object's address and those of at_ and percents_, so the command must
  // not be copied or moved once the table is built.
  OptionTable table_;
};

}  // namespace

// The command is made on the first call and lives until the program ends, which keeps the
// addresses held by its table valid.
ModuleCommand& DistributionCommand() {
  static DistributionToolCommand command;
  return command;
}

}  // namespace statmod_cli
