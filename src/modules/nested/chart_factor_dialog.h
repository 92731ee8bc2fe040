// The chart factor dialog: picks the factor that the means chart or the residual charts show.
#pragma once

#include <string>

#include "dialogs/dialog_conventions.h"

// The public fields carry both the request and the answer: set them before the dialog opens, and
// read chosenIndex after OK.
class ChartFactorDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 683;
  static constexpr int kFactorList = 242;
  static constexpr int kMaxFactorNames = 128;
  static constexpr int kMeansHelpTopic = 13074;
  static constexpr int kResidualHelpTopic = 13076;
  static constexpr int kMeansChartMode = 0;
  static constexpr int kResidualChartMode = 1;

  explicit ChartFactorDialog(platform::WindowHandle parent);

  // An index into factorNames, or -1 for no choice.
  int chosenIndex = -1;
  int chartMode = kMeansChartMode;
  std::string factorNames[kMaxFactorNames];
  // Names past kMaxFactorNames are not listed.
  int factorNameCount = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
  void OnOK() override;

 private:
  // Kept apart from chosenIndex until OK.
  int listSelection_ = -1;
};
