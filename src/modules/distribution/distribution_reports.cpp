// The distribution module's text outputs: the members and their moments (output 1), density and
// distribution function at chosen values (2), quantiles at chosen probabilities (3) and a table
// over the display range (4).
#include <string>
#include <vector>

#include "common/missing_value.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/distribution/distribution_module.h"
#include "modules/distribution/member_text.h"
#include "modules/distribution/string_ids.h"
#include "plugin/library_state.h"
#include "plugin/report_delivery.h"
#include "plugin/status_text.h"

namespace {

constexpr std::size_t kReportReserve = 10240;
constexpr int kLabelWidth = 22;
constexpr int kRowWidth = 3;
constexpr int kXWidth = 13;
constexpr int kValueWidth = 15;
constexpr int kProbabilityWidth = 14;
// Room for a row number's text (FormatInteger of an int).
constexpr std::size_t kRowRoom = 16;
// Room for a member's heading and column line in output 4.
constexpr std::size_t kTableHeadingRoom = 400;
// Characters of a line of output 4 whose fields keep to their widths.
constexpr std::size_t kTableLineLength = kRowWidth + kXWidth + kValueWidth + kProbabilityWidth + 1;

// The results of an instance, or the text of its status when it has none to show.
struct ReportStart {
  DistributionResults results;
  std::string text;
  bool ok = false;
};

ReportStart StartReport(int slot, TablePart table) {
  DistributionRecordView record(SlotTable[slot]);
  ReportStart start;
  start.text.reserve(kReportReserve);
  if (record.statusCode() != 0) {
    start.text = StatusMessageText(record.statusCode()) + "\n";
    return start;
  }
  start.results = ComputeDistribution(ReadRecordInputs(record), table);
  if (start.results.status != 0) {
    start.text = StatusMessageText(start.results.status) + "\n";
    return start;
  }
  start.text = FormatResString(string_ids::kDistributionReportHeading,
                               FamilyNameText(*start.results.family).c_str()) +
               "\n\n";
  start.ok = true;
  return start;
}

int Finish(std::string& text, int slot, int outputType) {
  AppendNoteText(text, SlotTable[slot], outputType);
  EmitReportText(text, slot, outputType);
  return 1;
}

std::string Labelled(int labelId, const std::string& value) {
  return "  " + PadRight(LoadResString(labelId), kLabelWidth) + value + "\n";
}

std::string OptionalText(const std::optional<double>& value) {
  return value.has_value() ? ValueText(*value) : LoadResString(string_ids::kDistributionUndefined);
}

std::string RowHeading(const FamilyChoiceEntry& family, const DistributionMember& member) {
  return FormatResString(string_ids::kDistributionRowHeading, member.row + 1,
                         ParameterText(family, member).c_str()) +
         "\n";
}

}  // namespace

int WriteSummaryReport(void* /*window*/, int slot, int outputType) {
  ReportStart start = StartReport(slot, TablePart::kWithout);
  std::string& text = start.text;
  if (start.ok) {
    const FamilyChoiceEntry& family = *start.results.family;
    for (const MemberResult& member : start.results.members) {
      text += RowHeading(family, member.member);
      text += Labelled(string_ids::kDistributionMeanLabel, OptionalText(member.moments.mean));
      text += Labelled(string_ids::kDistributionSdLabel, OptionalText(member.moments.sd));
      text +=
          Labelled(string_ids::kDistributionSkewnessLabel, OptionalText(member.moments.skewness));
      text += Labelled(string_ids::kDistributionRangeLabel,
                       ValueText(member.range.lower) + " .. " + ValueText(member.range.upper));
      text += "\n";
    }
  }
  return Finish(text, slot, outputType);
}

int WriteValuesReport(void* /*window*/, int slot, int outputType) {
  ReportStart start = StartReport(slot, TablePart::kWithout);
  std::string& text = start.text;
  if (start.ok) {
    const DistributionResults& results = start.results;
    const bool counting = results.family->counting;
    text += LoadResString(counting ? string_ids::kDistributionProbabilitiesHeading
                                   : string_ids::kDistributionValuesHeading) +
            "\n\n";
    if (results.values.empty()) {
      text += LoadResString(string_ids::kDistributionNoValues) + "\n";
    } else {
      text += LoadResString(counting ? string_ids::kDistributionProbabilityColumns
                                     : string_ids::kDistributionValuesColumns) +
              "\n";
    }
    for (std::size_t i = 0; i < results.values.size(); ++i) {
      for (const MemberResult& member : results.members) {
        const ValueResult& value = member.values[i];
        text += FormatInteger(member.member.row + 1, kRowWidth) + ValueField(value.x, kXWidth) +
                ValueField(value.density, kValueWidth) + ValueField(value.cdf, kProbabilityWidth) +
                ValueField(value.survival, kProbabilityWidth) + "\n";
      }
    }
  }
  return Finish(text, slot, outputType);
}

int WriteQuantilesReport(void* /*window*/, int slot, int outputType) {
  ReportStart start = StartReport(slot, TablePart::kWithout);
  std::string& text = start.text;
  if (start.ok) {
    const DistributionResults& results = start.results;
    text += LoadResString(string_ids::kDistributionQuantilesHeading) + "\n\n";
    if (results.percents.empty()) {
      text += LoadResString(string_ids::kDistributionNoValues) + "\n";
    } else {
      text += LoadResString(string_ids::kDistributionQuantileColumns) + "\n";
    }
    for (std::size_t i = 0; i < results.percents.size(); ++i) {
      for (const MemberResult& member : results.members) {
        const QuantileResult& quantile = member.quantiles[i];
        text += FormatInteger(member.member.row + 1, kRowWidth) +
                ValueField(quantile.percent, kXWidth) + ValueField(quantile.quantile, kValueWidth) +
                "\n";
      }
    }
  }
  return Finish(text, slot, outputType);
}

int WriteTableReport(void* /*window*/, int slot, int outputType) {
  ReportStart start = StartReport(slot, TablePart::kWith);
  std::string& text = start.text;
  if (start.ok) {
    const DistributionResults& results = start.results;
    const FamilyChoiceEntry& family = *results.family;
    text += FormatResString(string_ids::kDistributionTableHeading, results.pointCount) + "\n";
    // Room for every member's lines at once, so that the text of up to 100,000 lines per member
    // is not moved again for each member.
    std::size_t lines = 0;
    for (const MemberResult& member : results.members) lines += member.table.size();
    text.reserve(text.size() + lines * kTableLineLength +
                 results.members.size() * kTableHeadingRoom);
    for (const MemberResult& member : results.members) {
      text += "\n" + RowHeading(family, member.member);
      text += LoadResString(family.counting ? string_ids::kDistributionTableProbabilityColumns
                                            : string_ids::kDistributionTableColumns) +
              "\n";
      const std::string row = FormatInteger(member.member.row + 1, kRowWidth);
      // Each line formed in a buffer of its own and appended at once.
      char line[kRowRoom + 3 * kValueFieldRoom + 1];
      const std::size_t rowLength = row.size() < kRowRoom ? row.size() : kRowRoom;
      row.copy(line, rowLength);  // every line of the member starts with it
      for (const TableValue& value : member.table) {
        std::size_t n = rowLength;
        n += static_cast<std::size_t>(WriteValueField(value.x, kXWidth, line + n));
        n += static_cast<std::size_t>(WriteValueField(value.density, kValueWidth, line + n));
        n += static_cast<std::size_t>(WriteValueField(value.cdf, kProbabilityWidth, line + n));
        line[n++] = '\n';
        text.append(line, n);
      }
    }
  }
  return Finish(text, slot, outputType);
}
