#include "dialogs/two_sample_dialog.h"

#include "common/resource_strings.h"
#include "resources/string_ids.h"

namespace {

// Each row's two labels and two fields, with the kinds it is enabled for (bit k for kind k).
struct KindRow {
  int labels[2];
  int edits[2];
  unsigned kinds;
};
using D = TwoSampleDialog;
constexpr KindRow kRows[] = {
    {{D::kMeanLabels[0], D::kMeanLabels[1]}, {D::kMeanEdits[0], D::kMeanEdits[1]}, 0x1},
    {{D::kSdLabels[0], D::kSdLabels[1]}, {D::kSdEdits[0], D::kSdEdits[1]}, 0x3},
    {{D::kProportionLabels[0], D::kProportionLabels[1]},
     {D::kProportionEdits[0], D::kProportionEdits[1]},
     0x4},
    {{D::kPoissonLabels[0], D::kPoissonLabels[1]}, {D::kPoissonEdits[0], D::kPoissonEdits[1]}, 0x8},
    {{D::kCountLabels[0], D::kCountLabels[1]}, {D::kCountEdits[0], D::kCountEdits[1]}, 0xF}};

void CheckPair(platform::DataExchange& exchange, const int (&edits)[2], const double (&values)[2],
               const RealRange& range) {
  for (int i = 0; i < 2; ++i) {
    exchange.setLastControl(edits[i]);
    CheckRealRange(exchange, values[i], range.minimum, range.maximum);
  }
}

}  // namespace

TwoSampleDialog::TwoSampleDialog() : SummaryKindDialog(kTemplateId, kHelpTopic) {}

void TwoSampleDialog::ApplyKind(int kind) {
  SetItemText(kKindText, LoadResString(string_ids::kTwoSampleKindMean + kind));
  referenceValue = kind == 1 ? 1.0 : 0.0;
  SetItemText(kReferenceEdit, kind == 1 ? "1" : "0");
  for (const KindRow& row : kRows) {
    const bool on = (row.kinds & (1u << kind)) != 0;
    for (int i = 0; i < 2; ++i) {
      EnableItem(row.labels[i], on);
      EnableItem(row.edits[i], on);
    }
  }
}

void TwoSampleDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeRadio(exchange, kKindButtons[0], summaryKind);
  platform::ExchangeReal(exchange, kReferenceEdit, referenceValue);
  for (int i = 0; i < 2; ++i) platform::ExchangeReal(exchange, kMeanEdits[i], meanValue[i]);
  for (int i = 0; i < 2; ++i) platform::ExchangeReal(exchange, kSdEdits[i], sdValue[i]);
  for (int i = 0; i < 2; ++i)
    platform::ExchangeReal(exchange, kProportionEdits[i], proportionValue[i]);
  for (int i = 0; i < 2; ++i) platform::ExchangeReal(exchange, kPoissonEdits[i], poissonValue[i]);
  for (int i = 0; i < 2; ++i) platform::ExchangeInt(exchange, kCountEdits[i], sampleCount[i]);
  CheckReferenceValue(exchange);
  CheckPair(exchange, kSdEdits, sdValue, kPositiveQuantityRange);
  CheckPair(exchange, kProportionEdits, proportionValue, kProbabilityRange);
  CheckPair(exchange, kPoissonEdits, poissonValue, kPositiveQuantityRange);
  for (int i = 0; i < 2; ++i) {
    exchange.setLastControl(kCountEdits[i]);
    CheckIntRange(exchange, sampleCount[i], kSummarySampleSizeRange.minimum,
                  kSummarySampleSizeRange.maximum);
  }
}
