// Conventions shared by the library's dialogs: range checks, optional numbers and ints left
// blank as missing values, help topics set while a dialog is open, and groups of controls
// enabled by the current choice.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/dialog.h"

// Ranges of the range checks, as (minimum, maximum).
struct RealRange {
  double minimum;
  double maximum;
};
struct IntRange {
  int minimum;
  int maximum;
};
constexpr RealRange kProbabilityRange{1e-10, 0.9999999999};
constexpr RealRange kPositiveQuantityRange{1e-10, 99999999.99};
constexpr RealRange kPercentageRange{0.0, 100.0};
constexpr RealRange kLevelPercentRange{0.0001, 99.9999};
constexpr IntRange kPositiveCountRange{1, 99999999};
constexpr IntRange kSummarySampleSizeRange{1, 9999999};
constexpr RealRange kReferenceProportionRange{0.0, 1.0};
constexpr RealRange kReferenceValueRange{0.0, 99999999.99};
constexpr IntRange kCountOrZeroRange{0, 9999999};

// Refuse a value outside [minimum, maximum] while saving (both ends accepted), with a message
// that gives the range; a refused value keeps the dialog open.
void CheckRealRange(platform::DataExchange& exchange, double value, double minimum, double maximum);
void CheckIntRange(platform::DataExchange& exchange, int value, int minimum, int maximum);

// An optional number: loading leaves the control blank for a missing value; saving turns an
// empty control into the missing value without a range check, any other text into a checked
// number.
void ExchangeOptionalReal(platform::DataExchange& exchange, int controlId, double& value,
                          double minimum, double maximum);
// A required number, always exchanged and checked.
void ExchangeRequiredReal(platform::DataExchange& exchange, int controlId, double& value,
                          double minimum, double maximum);
// An optional int, with -32768 as its missing value.
void ExchangeOptionalInt(platform::DataExchange& exchange, int controlId, int& value, int minimum,
                         int maximum);
void ExchangeRequiredInt(platform::DataExchange& exchange, int controlId, int& value, int minimum,
                         int maximum);

// Enables or disables a group of controls.
void EnableGroup(platform::Dialog& dialog, std::initializer_list<int> controlIds, bool enable);

// A dialog that follows the conventions: it makes its help topic the application's current one
// while it is open (0 again on OK and Cancel), its help button opens the topic or, without one,
// shows message 1003 (and says so when the host has named no help file to open it in).
class ConventionalDialog : public platform::Dialog {
 public:
  ConventionalDialog(int templateId, int helpTopic);
  ConventionalDialog(int templateId, int helpTopic, platform::WindowHandle parent);
  int helpTopic() const { return helpTopic_; }

 protected:
  // Sets the help topic, then runs the framework's initialisation.
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnHelp() override;
  void setHelpTopic(int topic) { helpTopic_ = topic; }

 private:
  int helpTopic_;
};
