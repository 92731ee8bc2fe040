#include "modules/case_count/column_dialog.h"

#include "common/messages.h"
#include "common/names.h"
#include "modules/case_count/string_ids.h"

CaseCountColumnDialog::CaseCountColumnDialog() : ConventionalDialog(kTemplateId, 0) {}

void CaseCountColumnDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeText(exchange, kColumnEdit, columnText);
  if (exchange.saving() && !exchange.failed() && NormaliseName(columnText).empty()) {
    ShowMessage(string_ids::kCountedColumnRequired);
    exchange.Fail(kColumnEdit, platform::Check::Rule(string_ids::kCountedColumnRequired));
  }
}
