/*
 * Lets the user choose one of four parameter kinds and state its value. The choice is held in
 * parameterKind, an index from 0 to 3 into the button, label and field arrays; opening the dialog
 * and clicking a button both pass it to EnableKind. Data exchange moves all four values whatever
 * the kind is.
 */
#include "modules/samplesize/sample_size_parameter_dialog.h"

SampleSizeParameterDialog::SampleSizeParameterDialog()
    : ConventionalDialog(kTemplateId, kHelpTopic) {
  DefineRadioGroup(kKindButtons[0],
                   {kKindButtons[0], kKindButtons[1], kKindButtons[2], kKindButtons[3]});
}

void SampleSizeParameterDialog::EnableKind(int kind) {
  for (int k = 0; k < 4; ++k) {
    EnableItem(kValueLabels[k], k == kind);
    EnableItem(kValueEdits[k], k == kind);
  }
}

bool SampleSizeParameterDialog::OnInitDialog() {
  ConventionalDialog::OnInitDialog();
  EnableKind(parameterKind);
  // EnableKind takes a kind outside 0 to 3 by disabling all four fields, but the next line would
  // index past kKindButtons.
  if (parameterKind < 0 || parameterKind > 3) return false;
  SetFocusItem(kKindButtons[parameterKind]);
  return false;
}

void SampleSizeParameterDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeRadio(exchange, kKindButtons[0], parameterKind);
  platform::ExchangeReal(exchange, kValueEdits[0], mean);
  platform::ExchangeReal(exchange, kValueEdits[1], standardDeviation);
  platform::ExchangeReal(exchange, kValueEdits[2], proportion);
  platform::ExchangeReal(exchange, kValueEdits[3], poissonMean);
  // The checks come after all four exchanges, so each one first names its own field again. The
  // mean has no range check.
  exchange.setLastControl(kValueEdits[1]);
  CheckRealRange(exchange, standardDeviation, kPositiveQuantityRange.minimum,
                 kPositiveQuantityRange.maximum);
  exchange.setLastControl(kValueEdits[2]);
  CheckRealRange(exchange, proportion, kProbabilityRange.minimum, kProbabilityRange.maximum);
  exchange.setLastControl(kValueEdits[3]);
  CheckRealRange(exchange, poissonMean, kPositiveQuantityRange.minimum,
                 kPositiveQuantityRange.maximum);
}

// A click on a kind's radio button checks it alone and enables its field.
void SampleSizeParameterDialog::OnCommand(int controlId) {
  // Other control numbers pass through the loop without effect. A click on 178 gives k = 2: the
  // buttons are set to 0, 0, 1, 0 and the third field is enabled.
  for (int k = 0; k < 4; ++k) {
    if (controlId != kKindButtons[k]) continue;
    for (int other = 0; other < 4; ++other) CheckButton(kKindButtons[other], other == k ? 1 : 0);
    parameterKind = k;
    EnableKind(k);
    return;
  }
}
