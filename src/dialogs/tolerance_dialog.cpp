#include "dialogs/tolerance_dialog.h"

ToleranceDialog::ToleranceDialog() : ConventionalDialog(kTemplateId, 0) {}

void ToleranceDialog::DoDataExchange(platform::DataExchange& exchange) {
  ExchangeRequiredReal(exchange, kFirstEdit, firstTolerance, kPositiveQuantityRange.minimum,
                       kPositiveQuantityRange.maximum);
  ExchangeRequiredReal(exchange, kSecondEdit, secondTolerance, kPositiveQuantityRange.minimum,
                       kPositiveQuantityRange.maximum);
}
