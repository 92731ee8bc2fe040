/*
 * Keeps the four kind buttons, summaryKind and the enabled fields in agreement: opening the dialog
 * and pressing a kind's button both end in the derived class's ApplyKind.
 */
#include "dialogs/summary_kind_dialog.h"

SummaryKindDialog::SummaryKindDialog(int templateId, int helpTopic)
    : ConventionalDialog(templateId, helpTopic) {
  DefineRadioGroup(kKindButtons[0],
                   {kKindButtons[0], kKindButtons[1], kKindButtons[2], kKindButtons[3]});
}

bool SummaryKindDialog::OnInitDialog() {
  ConventionalDialog::OnInitDialog();
  // Guards the index into kKindButtons below and spares ApplyKind a kind it has no fields for.
  if (summaryKind < 0 || summaryKind > 3) return false;
  ApplyKind(summaryKind);
  SetFocusItem(kKindButtons[summaryKind]);
  // By the Windows convention, false says that the focus has already been placed.
  return false;
}

void SummaryKindDialog::OnCommand(int controlId) {
  for (int k = 0; k < 4; ++k) {
    // The ids are not consecutive (178 is followed by 181), so each is compared instead of
    // subtracting the first.
    if (controlId != kKindButtons[k]) continue;
    for (int other = 0; other < 4; ++other) CheckButton(kKindButtons[other], other == k ? 1 : 0);
    summaryKind = k;
    ApplyKind(k);
    return;
  }
}

void SummaryKindDialog::CheckReferenceValue(platform::DataExchange& exchange) const {
  exchange.setLastControl(kReferenceEdit);
  if (summaryKind == 1 || summaryKind == 3) {
    CheckRealRange(exchange, referenceValue, kReferenceValueRange.minimum,
                   kReferenceValueRange.maximum);
  } else if (summaryKind == 2) {
    CheckRealRange(exchange, referenceValue, kReferenceProportionRange.minimum,
                   kReferenceProportionRange.maximum);
  }
}
