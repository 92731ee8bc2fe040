#include "dialogs/chart_factor_dialog.h"

#include "common/resource_strings.h"
#include "platform/application.h"
#include "resources/string_ids.h"

ChartFactorDialog::ChartFactorDialog(platform::WindowHandle parent)
    : platform::Dialog(kTemplateId, parent) {}

bool ChartFactorDialog::OnInitDialog() {
  platform::SetCurrentHelpTopic(helpTopic());
  if (chartMode == 0) {
    SetCaption(LoadResString(string_ids::kMeansFactorCaption));
  } else if (chartMode == 1) {
    SetCaption(LoadResString(string_ids::kResidualFactorCaption));
  } else {
    SetCaption(std::string());
  }
  int count = factorNameCount < kMaxFactorNames ? factorNameCount : kMaxFactorNames;
  for (int i = 0; i < count; ++i) ListAddString(kFactorList, factorNames[i]);
  listSelection_ = (chosenIndex >= 0 && chosenIndex < count) ? chosenIndex : -1;
  UpdateData(false);
  return true;
}

void ChartFactorDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeListSelection(exchange, kFactorList, listSelection_);
}

void ChartFactorDialog::OnOK() {
  if (!UpdateData(true)) return;
  if (listSelection_ >= 0) chosenIndex = listSelection_;
  platform::SetCurrentHelpTopic(0);
  EndDialog(platform::kIdOk);
}

void ChartFactorDialog::OnCancel() {
  platform::SetCurrentHelpTopic(0);
  EndDialog(platform::kIdCancel);
}

void ChartFactorDialog::OnHelp() {
  platform::OpenHelpTopic(helpTopic());
}
