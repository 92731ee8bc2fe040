// A module's table from its command-line options to its dialogs' controls: the one place that
// says which control an option fills, used both to answer the dialogs (the tool types the option
// into its control, so that the dialog's own checks run) and to name the option when a dialog
// refuses a value.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/refusal.h"

namespace platform {
class AnsweringDriver;
}

namespace statmod_cli {

// When a dialog runs: in the set-up (Configure), in the Options of an output (its type), or in
// an entry of the module's own that the runner's StoreResults hook calls.
constexpr int kDuringSetUp = 0;
constexpr int kDuringOwnEntry = -1;

// How an option's value reaches its control.
enum class ControlAnswer {
  kText,    // typed into an edit control
  kCheck,   // the state of a check box or radio button: "1" checks it, "0" clears it
  kSelect,  // the index of the list entry selected
  kPress,   // the button is pressed (before the dialog is confirmed) when the value is "1"
};

struct OptionControl {
  int during;  // kDuringSetUp, an output type, or kDuringOwnEntry
  int templateId;
  int controlId;
  std::string option;    // as the user writes it: "--proportion", "--row 2, parameter 1"
  std::string expected;  // what the control takes, as a refusal names it: "a number"
  ControlAnswer answer;
  // The answer that the options give; nothing leaves the control as the dialog opens it.
  std::function<std::optional<std::string>()> value;
};

class OptionTable {
 public:
  void Add(OptionControl row) { rows_.push_back(std::move(row)); }
  const std::vector<OptionControl>& rows() const { return rows_; }

  // Replaces the answers of the dialogs that run `during` by those of the options given.
  void Answer(int during, platform::AnsweringDriver& driver) const;
  // Whether any option given answers a dialog that runs `during`.
  bool Answers(int during) const;
  // The output types whose Options have a dialog that an option given answers, in the order of
  // the table.
  std::vector<int> OptionOutputs() const;
  // The row of a dialog's control in a run, null when no option fills it.
  const OptionControl* Find(int during, int templateId, int controlId) const;

 private:
  std::vector<OptionControl> rows_;
};

// The shortest text that reads back as the same double, as printf's %g writes it: 0.0001, 1e-10.
std::string ShortestNumber(double value);

// The refusal as a command-line message, naming the option whose value caused it: "--proportion:
// enter a value from 1e-10 to 0.9999999999 (got 1.5)". `ruleWording` is the module's wording of a
// rule of its dialogs' own, after "option: " (empty: the dialog's message). A refusal of a control
// that no option fills is the dialog's message.
std::string RefusalMessage(const platform::Refusal& refusal, const OptionControl* option,
                           const std::string& ruleWording);

}  // namespace statmod_cli
