// The table of level statistics of a nested analysis instance (output type 2).
#include <cmath>
#include <string>

#include "common/blocks.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/nested/level_labels.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/record.h"
#include "modules/nested/report_text.h"
#include "modules/nested/string_ids.h"
#include "plugin/library_state.h"
#include "plugin/report_delivery.h"
#include "plugin/string_object.h"
#include "resources/string_ids.h"

namespace {

std::string MeanAndSd(double mean, bool withSd, double sd) {
  std::string text = PadLeft(FormatReal(mean, 13), 13);
  if (withSd) text += PadLeft(FormatReal(sd, 12), 12);
  return text;
}

// A level's label as the table prints it: a byte that does not print (a line break, a tab, a
// zero byte) becomes '?', so that each level keeps one line and its columns stay aligned.
std::string PrintableLabel(const char* label) {
  std::string text(label, kLevelLabelWidth);
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return text;
}

}  // namespace

int WriteLevelTable(void* /*window*/, int slot, int outputType) {
  NestedRecordView record(SlotTable[slot]);
  if (record.statusCode() != 0) {
    EmitReportText(LoadResString(string_ids::kNoResults), slot, outputType);
    return 1;
  }
  std::string text;
  text.reserve(kReportReserve);
  text += ReadStringObject(record.responseColumn().name()) + kNewLine;
  text += LoadResString(string_ids::kLevelTableHeading) + kNewLine;
  text += LoadResString(string_ids::kLevelTableColumnHeads) + kNewLine + Rule(57);

  const double m = record.usedCaseCount();
  const double totalSd = m > 1 ? std::sqrt(record.totalSS() / (m - 1)) : 0.0;
  text += LoadResString(string_ids::kLevelTableTotalLabel) +
          FormatInteger(static_cast<long long>(m), kIntegerWidth) + " " +
          MeanAndSd(record.grandMean(), true, totalSd) + kNewLine;

  LockedBlock<char> labels(record.levelLabels());
  LockedBlock<std::int32_t> counts(record.levelCounts());
  LockedBlock<double> means(record.levelMeans());
  LockedBlock<double> sds(record.levelSDs());
  const int V = record.factorsUsed();
  std::size_t position = 0;
  for (int v = 0; v < V; ++v) {
    text += kNewLine + ReadStringObject(record.factorColumn(v).name()) + kNewLine;
    const std::size_t levels = static_cast<std::size_t>(std::lround(record.levelTotals(v)));
    for (std::size_t j = 0; j < levels; ++j) {
      const std::size_t t = position + j;
      if (text.size() > kLevelTableLimit) {
        text += std::string(kTruncationMarker) + kNewLine;
        break;
      }
      text += PrintableLabel(labels.get() + t * kLevelLabelWidth);
      text += kLabelSeparator + FormatInteger(counts[t], kIntegerWidth) + " " +
              MeanAndSd(means[t], counts[t] > 1, sds[t]) + kNewLine;
    }
    position += levels;
  }
  labels.Unlock();
  counts.Unlock();
  means.Unlock();
  sds.Unlock();
  text += Rule(57);
  AppendNoteText(text, record.base(), outputType);
  EmitReportText(text, slot, outputType);
  return 1;
}
