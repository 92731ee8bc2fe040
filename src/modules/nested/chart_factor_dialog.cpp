/*
 * Lets the user pick one factor from a list and hands back its index. The caller fills the public
 * fields first; OnInitDialog turns them into the list and a starting selection, and OnOK copies
 * the final selection to chosenIndex.
 */
#include "modules/nested/chart_factor_dialog.h"

#include "common/resource_strings.h"
#include "modules/nested/string_ids.h"

ChartFactorDialog::ChartFactorDialog(platform::WindowHandle parent)
    : ConventionalDialog(kTemplateId, kMeansHelpTopic, parent) {}

bool ChartFactorDialog::OnInitDialog() {
  // The help topic and the caption follow the chart the dialog is for.
  setHelpTopic(chartMode == kMeansChartMode ? kMeansHelpTopic : kResidualHelpTopic);
  if (chartMode == kMeansChartMode) {
    SetCaption(LoadResString(string_ids::kMeansFactorCaption));
  } else if (chartMode == kResidualChartMode) {
    SetCaption(LoadResString(string_ids::kResidualFactorCaption));
  } else {
    SetCaption(std::string());
  }
  int count = factorNameCount < kMaxFactorNames ? factorNameCount : kMaxFactorNames;
  for (int i = 0; i < count; ++i) ListAddString(kFactorList, factorNames[i]);
  // An index with no list entry becomes -1, no selection: with 3 names, a chosenIndex of 3 gives
  // -1.
  listSelection_ = (chosenIndex >= 0 && chosenIndex < count) ? chosenIndex : -1;
  return ConventionalDialog::OnInitDialog();
}

void ChartFactorDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeListSelection(exchange, kFactorList, listSelection_);
}

void ChartFactorDialog::OnOK() {
  if (!UpdateData(true)) return;
  // OK with nothing selected keeps the caller's chosenIndex.
  if (listSelection_ >= 0) chosenIndex = listSelection_;
  ConventionalDialog::OnOK();
}
