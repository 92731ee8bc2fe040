// The one-sample summary dialog: summary values of one sample for one of four parameter kinds
// (0 mean, 1 standard deviation, 2 proportion, 3 Poisson mean) and the reference value they
// are compared with.
#pragma once

#include "dialogs/dialog_conventions.h"

class OneSampleDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 684;
  static constexpr int kHelpTopic = 13037;
  static constexpr int kKindButtons[4] = {176, 177, 178, 181};
  static constexpr int kReferenceEdit = 141;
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

  // Every field is checked whatever the kind, also when disabled: the values of the kinds not
  // chosen are seeded within their ranges, so that they never keep the dialog open.
  static constexpr double kSeedSd = 1.0;
  static constexpr double kSeedProportion = 0.5;
  static constexpr double kSeedPoisson = 1.0;

  OneSampleDialog();

  int summaryKind = 0;
  double referenceValue = 0.0;
  double meanValue = 0.0;
  double proportionValue = kSeedProportion;
  int sampleCount = 1;
  double sdValue = kSeedSd;
  double poissonValue = kSeedPoisson;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
  void OnCommand(int controlId) override;

 private:
  void ApplyKind(int kind);
};
