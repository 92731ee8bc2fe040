// The analysis of variance report of a nested analysis instance (output type 1), formatted from
// the slot's results.
#include <string>

#include <vector>

#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/nested_text_outputs.h"
#include "modules/nested/record.h"
#include "modules/nested/report_text.h"
#include "modules/nested/results_store.h"
#include "modules/nested/string_ids.h"
#include "plugin/library_state.h"
#include "plugin/report_delivery.h"
#include "plugin/status_text.h"
#include "plugin/string_object.h"
#include "resources/string_ids.h"

namespace {

// A field as it follows another: a value that fills its whole width gets a blank before it, so
// that it never runs into the field on its left; a shorter one keeps the field's width.
std::string Separated(std::string field) {
  if (!field.empty() && field.front() != ' ') field.insert(field.begin(), ' ');
  return field;
}

// A factor source's label: its name cut or padded to 19 characters, then one blank.
std::string SourceLabel(const std::string& name) {
  return PadRight(name.substr(0, kSourceLabelWidth), kSourceLabelWidth) + " ";
}

}  // namespace

std::string NestedReportHeading(const std::string& response,
                                const std::vector<std::string>& factors,
                                const std::string& remark) {
  std::string text = LoadResString(string_ids::kNestedModuleName) + kNewLine + kNewLine;
  text += LoadResString(string_ids::kResponsePrefix) + response + kNewLine;
  text += LoadResString(string_ids::kFactorsHeading) + kNewLine;
  for (const std::string& factor : factors) text += kFactorLinePrefix + factor + kNewLine;
  if (!remark.empty()) text += LoadResString(string_ids::kRemarkPrefix) + remark + kNewLine;
  return text + kNewLine;
}

std::string FormatNestedReport(const NestedResults& results) {
  std::string text;
  text.reserve(kReportReserve);
  text += NestedReportHeading(results.response, results.factors, results.remark);
  // The count in 64 bits: cell summaries may count more cases than an int holds.
  const long long m = static_cast<long long>(results.usedCases);
  text += FormatResString(string_ids::kCasesUsedFormat, m) + kNewLine + kNewLine;
  const int S = results.sourceCount;
  double componentTotal = 0.0;
  for (int s = 0; s < S; ++s) componentTotal += results.varianceComponents[s];

  text += LoadResString(string_ids::kAnovaHeading) + results.response + kNewLine;
  text += Rule(80) + LoadResString(string_ids::kAnovaColumnHeads) + kNewLine + Rule(80);
  text += LoadResString(string_ids::kTotalSourceLabel) + FormatField(results.totalSS, 16) +
          Separated(FormatInteger(m - 1, kIntegerWidth)) + kNewLine;
  text += Rule(80);
  for (int s = 0; s < S; ++s) {
    if (s >= FactorSourceCount(results)) {
      text += LoadResString(string_ids::kResidualSourceLabel);
    } else {
      text += SourceLabel(results.factors[static_cast<std::size_t>(s)]);
    }
    const double df = results.wideSourceDf[s];
    const double ms = results.meanSquares[s];
    text += FormatField(df * ms, 16) +
            Separated(FormatInteger(static_cast<long long>(df), kIntegerWidth));
    if (df > 0) {
      text += FormatField(ms, 15) + FormatField(results.varianceComponents[s], 13);
      if (componentTotal > 0.0) {
        const double share = results.varianceComponents[s] / componentTotal * kPercentScale;
        text += Separated(FormatFixed(share, 9, 2));
      }
    }
    text += kNewLine;
  }
  return text + Rule(80);
}

int WriteNestedReport(void* /*window*/, int slot, int outputType) {
  NestedRecordView record(SlotTable[slot]);
  const NestedResults* results = SlotResults(slot);
  std::string text;
  if (record.statusCode() != 0 || results == nullptr) {
    text.reserve(kReportReserve);
    int count = record.factorCount();
    if (count > nested_layout::kMaxNestedFactors) count = nested_layout::kMaxNestedFactors;
    std::vector<std::string> factors;
    for (int v = 0; v < count; ++v) {
      factors.push_back(ReadStringObject(record.factorColumn(v).name()));
    }
    text += NestedReportHeading(ReadStringObject(record.responseColumn().name()), factors,
                                ReadStringObject(record.remarkText()));
    // A record that says it is valid but whose results the library does not hold (computed
    // before the library was loaded) has none to show.
    text += kNewLine +
            (record.statusCode() != 0 ? StatusMessageText(record.statusCode())
                                      : LoadResString(string_ids::kNoResults)) +
            kNewLine;
    EmitReportText(text, slot, outputType);
    return 1;
  }
  text = FormatNestedReport(*results);
  AppendNoteText(text, record.base(), outputType);
  EmitReportText(text, slot, outputType);
  return 1;
}
