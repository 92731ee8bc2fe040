// The sample size module's parameter dialog: the kind of parameter and its stated value.
#pragma once

#include "dialogs/dialog_conventions.h"

class SampleSizeParameterDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 700;
  static constexpr int kHelpTopic = 13044;
  // The kind's radio buttons (the group starts at the first), value fields and their labels,
  // each in kind order: mean, standard deviation, proportion, Poisson mean.
  static constexpr int kKindButtons[4] = {176, 177, 178, 181};
  static constexpr int kValueEdits[4] = {141, 142, 143, 144};
  static constexpr int kValueLabels[4] = {306, 307, 372, 373};

  SampleSizeParameterDialog();

  int parameterKind = 0;
  double mean = 0.0;
  double standardDeviation = 0.0;
  double proportion = 0.0;
  double poissonMean = 0.0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
  void OnCommand(int controlId) override;

 private:
  // Only the chosen kind's label and field are enabled.
  void EnableKind(int kind);
};
