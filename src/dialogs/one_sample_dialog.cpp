#include "dialogs/one_sample_dialog.h"

namespace {

// Each label and field pair, with the kinds it is enabled for (bit k for kind k).
struct KindRow {
  int label;
  int edit;
  unsigned kinds;
};
using D = OneSampleDialog;
constexpr KindRow kRows[] = {{D::kReferenceLabel, D::kReferenceEdit, 0xF},
                             {D::kMeanLabel, D::kMeanEdit, 0x1},
                             {D::kProportionLabel, D::kProportionEdit, 0x4},
                             {D::kCountLabel, D::kCountEdit, 0xF},
                             {D::kSdLabel, D::kSdEdit, 0x3},
                             {D::kPoissonLabel, D::kPoissonEdit, 0x8}};

}  // namespace

OneSampleDialog::OneSampleDialog() : SummaryKindDialog(kTemplateId, kHelpTopic) {}

void OneSampleDialog::ApplyKind(int kind) {
  for (const KindRow& row : kRows) {
    const bool on = kind >= 0 && kind < 4 && (row.kinds & (1u << kind)) != 0;
    EnableItem(row.label, on);
    EnableItem(row.edit, on);
  }
}

void OneSampleDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeRadio(exchange, kKindButtons[0], summaryKind);
  platform::ExchangeReal(exchange, kReferenceEdit, referenceValue);
  platform::ExchangeReal(exchange, kMeanEdit, meanValue);
  platform::ExchangeReal(exchange, kProportionEdit, proportionValue);
  platform::ExchangeInt(exchange, kCountEdit, sampleCount);
  platform::ExchangeReal(exchange, kSdEdit, sdValue);
  platform::ExchangeReal(exchange, kPoissonEdit, poissonValue);
  CheckReferenceValue(exchange);
  exchange.setLastControl(kProportionEdit);
  CheckRealRange(exchange, proportionValue, kProbabilityRange.minimum, kProbabilityRange.maximum);
  exchange.setLastControl(kCountEdit);
  CheckIntRange(exchange, sampleCount, kSummarySampleSizeRange.minimum,
                kSummarySampleSizeRange.maximum);
  exchange.setLastControl(kSdEdit);
  CheckRealRange(exchange, sdValue, kPositiveQuantityRange.minimum, kPositiveQuantityRange.maximum);
  exchange.setLastControl(kPoissonEdit);
  CheckRealRange(exchange, poissonValue, kPositiveQuantityRange.minimum,
                 kPositiveQuantityRange.maximum);
}
