// What the one- and two-sample summary dialogs share: the radio buttons of the four parameter
// kinds (0 mean, 1 standard deviation, 2 proportion, 3 Poisson mean), whose choice enables the
// fields of that kind, and the reference value the summaries are compared with, checked by the
// range of the kind.
#pragma once

#include "dialogs/dialog_conventions.h"

class SummaryKindDialog : public ConventionalDialog {
 public:
  static constexpr int kKindButtons[4] = {176, 177, 178, 181};
  static constexpr int kReferenceEdit = 141;

  // Every field is checked whatever the kind, also when disabled: the values of the kinds not
  // chosen are seeded within their ranges, so that they never keep the dialog open.
  static constexpr double kSeedSd = 1.0;
  static constexpr double kSeedProportion = 0.5;
  static constexpr double kSeedPoisson = 1.0;

  int summaryKind = 0;
  double referenceValue = 0.0;

 protected:
  SummaryKindDialog(int templateId, int helpTopic);

  // Opens with the fields of the kind enabled and the focus on its button; a kind outside 0..3
  // leaves the dialog as its template shows it.
  bool OnInitDialog() override;
  // A kind's button checks it alone and enables its fields.
  void OnCommand(int controlId) override;
  // The reference value against the range of the chosen kind: a standard deviation's or a
  // Poisson mean's kReferenceValueRange, a proportion's kReferenceProportionRange; a mean's is
  // not checked.
  void CheckReferenceValue(platform::DataExchange& exchange) const;

  // Enables the fields of the kind (and their labels) and disables the others.
  virtual void ApplyKind(int kind) = 0;
};
