// The analysis of variance report of a nested analysis instance (output type 1).
#include <string>

#include "common/blocks.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/record.h"
#include "modules/nested/report_text.h"
#include "modules/nested/string_ids.h"
#include "plugin/library_state.h"
#include "plugin/report_delivery.h"
#include "plugin/status_text.h"
#include "plugin/string_object.h"

namespace {

// Heading: the module's name, the response, the factors and the remark.
void AppendHeading(std::string& text, NestedRecordView record) {
  text += LoadResString(string_ids::kNestedModuleName) + kNewLine + kNewLine;
  text += LoadResString(string_ids::kResponsePrefix) +
          ReadStringObject(record.responseColumn().name()) + kNewLine;
  text += LoadResString(string_ids::kFactorsHeading) + kNewLine;
  int count = record.factorCount();
  if (count > nested_layout::kMaxNestedFactors) count = nested_layout::kMaxNestedFactors;
  for (int v = 0; v < count; ++v) {
    text += kFactorLinePrefix + ReadStringObject(record.factorColumn(v).name()) + kNewLine;
  }
  std::string remark = ReadStringObject(record.remarkText());
  if (!remark.empty()) text += LoadResString(string_ids::kRemarkPrefix) + remark + kNewLine;
  text += kNewLine;
}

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

int WriteNestedReport(void* /*window*/, int slot, int outputType) {
  NestedRecordView record(SlotTable[slot]);
  std::string text;
  text.reserve(kReportReserve);
  AppendHeading(text, record);
  if (record.statusCode() != 0) {
    text += kNewLine + StatusMessageText(record.statusCode()) + kNewLine;
    EmitReportText(text, slot, outputType);
    return 1;
  }

  const double m = record.usedCaseCount();
  text += FormatResString(string_ids::kCasesUsedFormat, static_cast<int>(m)) + kNewLine + kNewLine;
  const int S = record.sourceCount();
  const int V = record.factorsUsed();
  LockedBlock<double> meanSquares(record.meanSquares());
  LockedBlock<std::int32_t> sourceDf(record.sourceDf());
  LockedBlock<double> components(record.varianceComponents());
  double componentTotal = 0.0;
  for (int s = 0; s < S; ++s) componentTotal += components[s];

  const std::string response = ReadStringObject(record.responseColumn().name());
  text += LoadResString(string_ids::kAnovaHeading) + response + kNewLine;
  text += Rule(80) + LoadResString(string_ids::kAnovaColumnHeads) + kNewLine + Rule(80);
  text += LoadResString(string_ids::kTotalSourceLabel) + FormatField(record.totalSS(), 16) +
          Separated(FormatInteger(static_cast<long long>(m) - 1, kIntegerWidth)) + kNewLine;
  text += Rule(80);

  for (int s = 0; s < S; ++s) {
    if (S > V && s == S - 1) {
      text += LoadResString(string_ids::kResidualSourceLabel);
    } else {
      text += SourceLabel(ReadStringObject(record.factorColumn(s).name()));
    }
    const int df = sourceDf[s];
    text += FormatField(df * meanSquares[s], 16) + Separated(FormatInteger(df, kIntegerWidth));
    if (df > 0) {
      text += FormatField(meanSquares[s], 15) + FormatField(components[s], 13);
      if (componentTotal > 0.0) {
        const double share = components[s] / componentTotal * kPercentScale;
        text += Separated(FormatFixed(share, 9, 2));
      }
    }
    text += kNewLine;
  }
  text += Rule(80);
  meanSquares.Unlock();
  sourceDf.Unlock();
  components.Unlock();

  AppendNoteText(text, record.base(), outputType);
  EmitReportText(text, slot, outputType);
  return 1;
}
