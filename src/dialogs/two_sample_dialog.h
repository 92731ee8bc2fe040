// The two-sample summary dialog: summary values of two samples for one of four parameter kinds
// (0 mean, 1 standard deviation, 2 proportion, 3 Poisson mean) and the reference value their
// difference or ratio is compared with.
#pragma once

#include "dialogs/summary_kind_dialog.h"

class TwoSampleDialog : public SummaryKindDialog {
 public:
  static constexpr int kTemplateId = 687;
  static constexpr int kHelpTopic = 13061;
  static constexpr int kKindText = 546;
  // The two fields of each quantity, first sample then second.
  static constexpr int kMeanEdits[2] = {142, 694};
  static constexpr int kSdEdits[2] = {143, 695};
  static constexpr int kProportionEdits[2] = {144, 696};
  static constexpr int kPoissonEdits[2] = {145, 697};
  static constexpr int kCountEdits[2] = {146, 698};
  // The labels of those fields, enabled with them.
  static constexpr int kMeanLabels[2] = {306, 689};
  static constexpr int kSdLabels[2] = {307, 690};
  static constexpr int kProportionLabels[2] = {372, 691};
  static constexpr int kPoissonLabels[2] = {373, 692};
  static constexpr int kCountLabels[2] = {374, 693};

  TwoSampleDialog();

  // The kind rule sets referenceValue again when the dialog opens and whenever the kind
  // changes: 0, or 1 for the standard deviation kind.
  double meanValue[2] = {0.0, 0.0};
  double sdValue[2] = {kSeedSd, kSeedSd};
  double proportionValue[2] = {kSeedProportion, kSeedProportion};
  double poissonValue[2] = {kSeedPoisson, kSeedPoisson};
  int sampleCount[2] = {1, 1};

 protected:
  void DoDataExchange(platform::DataExchange& exchange) override;
  void ApplyKind(int kind) override;
};
