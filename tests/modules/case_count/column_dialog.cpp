#include "modules/case_count/column_dialog.h"

CaseCountColumnDialog::CaseCountColumnDialog() : ConventionalDialog(kTemplateId, 0) {}

void CaseCountColumnDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeText(exchange, kColumnEdit, columnText);
}
