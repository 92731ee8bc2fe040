// The one-sample summary dialog: summary values of one sample for one of four parameter kinds
// (0 mean, 1 standard deviation, 2 proportion, 3 Poisson mean) and the reference value they
// are compared with.
#pragma once

#include "dialogs/summary_kind_dialog.h"

class OneSampleDialog : public SummaryKindDialog {
 public:
  static constexpr int kTemplateId = 684;
  static constexpr int kHelpTopic = 13037;
  static constexpr int kMeanEdit = 142;
  static constexpr int kProportionEdit = 143;
  static constexpr int kCountEdit = 144;
  static constexpr int kSdEdit = 145;
  static constexpr int kPoissonEdit = 146;
  // The fields' labels, enabled with their fields.
  static constexpr int kReferenceLabel = 306;
  static constexpr int kMeanLabel = 307;
  static constexpr int kProportionLabel = 372;
  static constexpr int kCountLabel = 373;
  static constexpr int kSdLabel = 374;
  static constexpr int kPoissonLabel = 443;

  OneSampleDialog();

  double meanValue = 0.0;
  double proportionValue = kSeedProportion;
  int sampleCount = 1;
  double sdValue = kSeedSd;
  double poissonValue = kSeedPoisson;

 protected:
  void DoDataExchange(platform::DataExchange& exchange) override;
  void ApplyKind(int kind) override;
};
