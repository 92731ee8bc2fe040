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

// The members of an instance, or the text of its status when it has none to show.
struct ReportStart {
  DistributionMembers members;
  std::string text;
  bool ok = false;
};

ReportStart StartReport(int slot) {
  DistributionRecordView record(SlotTable[slot]);
  ReportStart start;
  start.text.reserve(kReportReserve);
  if (record.statusCode() != 0) {
    start.text = StatusMessageText(record.statusCode()) + "\n";
    return start;
  }
  start.members = ReadRecordMembers(record);
  if (start.members.status != 0) {
    start.text = StatusMessageText(start.members.status) + "\n";
    return start;
  }
  start.text = FormatResString(string_ids::kDistributionReportHeading,
                               FamilyNameText(*start.members.family).c_str()) +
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

std::vector<double> ChosenValues(const DistributionRecordView& record, bool percents) {
  std::vector<double> values;
  for (int i = 0; i < distribution_layout::kOptionValueCount; ++i) {
    const double v = percents ? record.optionValues3(i) : record.optionValues2(i);
    if (v != kMissingValue) values.push_back(v);
  }
  return values;
}

}  // namespace

int WriteSummaryReport(void* /*window*/, int slot, int outputType) {
  ReportStart start = StartReport(slot);
  std::string& text = start.text;
  if (start.ok) {
    const FamilyChoiceEntry& family = *start.members.family;
    for (const DistributionMember& member : start.members.members) {
      const MemberMoments moments = MomentsOf(family, member);
      const DisplayRange range = DisplayRangeOf(family, member);
      text += RowHeading(family, member);
      text += Labelled(string_ids::kDistributionMeanLabel, OptionalText(moments.mean));
      text += Labelled(string_ids::kDistributionSdLabel, OptionalText(moments.sd));
      text += Labelled(string_ids::kDistributionSkewnessLabel, OptionalText(moments.skewness));
      text += Labelled(string_ids::kDistributionRangeLabel,
                       ValueText(range.lower) + " .. " + ValueText(range.upper));
      text += "\n";
    }
  }
  return Finish(text, slot, outputType);
}

int WriteValuesReport(void* /*window*/, int slot, int outputType) {
  ReportStart start = StartReport(slot);
  std::string& text = start.text;
  if (start.ok) {
    const FamilyChoiceEntry& family = *start.members.family;
    const std::vector<double> values = ChosenValues(DistributionRecordView(SlotTable[slot]), false);
    text += LoadResString(family.counting ? string_ids::kDistributionProbabilitiesHeading
                                          : string_ids::kDistributionValuesHeading) +
            "\n\n";
    if (values.empty()) {
      text += LoadResString(string_ids::kDistributionNoValues) + "\n";
    } else {
      text += LoadResString(family.counting ? string_ids::kDistributionProbabilityColumns
                                            : string_ids::kDistributionValuesColumns) +
              "\n";
    }
    for (double x : values) {
      for (const DistributionMember& member : start.members.members) {
        text += FormatInteger(member.row + 1, kRowWidth) + ValueField(x, kXWidth) +
                ValueField(DensityAt(family, member, x), kValueWidth) +
                ValueField(CdfAt(family, member, x), kProbabilityWidth) +
                ValueField(SurvivalAt(family, member, x), kProbabilityWidth) + "\n";
      }
    }
  }
  return Finish(text, slot, outputType);
}

int WriteQuantilesReport(void* /*window*/, int slot, int outputType) {
  ReportStart start = StartReport(slot);
  std::string& text = start.text;
  if (start.ok) {
    const FamilyChoiceEntry& family = *start.members.family;
    const std::vector<double> percents =
        ChosenValues(DistributionRecordView(SlotTable[slot]), true);
    text += LoadResString(string_ids::kDistributionQuantilesHeading) + "\n\n";
    if (percents.empty()) {
      text += LoadResString(string_ids::kDistributionNoValues) + "\n";
    } else {
      text += LoadResString(string_ids::kDistributionQuantileColumns) + "\n";
    }
    for (double percent : percents) {
      for (const DistributionMember& member : start.members.members) {
        text += FormatInteger(member.row + 1, kRowWidth) + ValueField(percent, kXWidth) +
                ValueField(QuantileAt(family, member, percent / 100.0), kValueWidth) + "\n";
      }
    }
  }
  return Finish(text, slot, outputType);
}

int WriteTableReport(void* /*window*/, int slot, int outputType) {
  ReportStart start = StartReport(slot);
  std::string& text = start.text;
  if (start.ok) {
    const FamilyChoiceEntry& family = *start.members.family;
    DistributionRecordView record(SlotTable[slot]);
    int count = record.optionCount4();
    if (count < 2) count = 2;
    if (count > distribution_layout::kMostPointCount) count = distribution_layout::kMostPointCount;
    text += FormatResString(string_ids::kDistributionTableHeading, count) + "\n";
    // Every member's values first, and room for all their lines at once, so that the text of up
    // to 100,000 lines per member is not moved again for each member.
    std::vector<std::vector<TableValue>> tables;
    std::size_t lines = 0;
    for (const DistributionMember& member : start.members.members) {
      tables.push_back(
          TableValues(family, member, TablePoints(family, DisplayRangeOf(family, member), count)));
      lines += tables.back().size();
    }
    text.reserve(text.size() + lines * kTableLineLength + tables.size() * kTableHeadingRoom);
    for (std::size_t m = 0; m < tables.size(); ++m) {
      const DistributionMember& member = start.members.members[m];
      const std::vector<TableValue>& values = tables[m];
      text += "\n" + RowHeading(family, member);
      text += LoadResString(family.counting ? string_ids::kDistributionTableProbabilityColumns
                                            : string_ids::kDistributionTableColumns) +
              "\n";
      const std::string row = FormatInteger(member.row + 1, kRowWidth);
      // Each line formed in a buffer of its own and appended at once.
      char line[kRowRoom + 3 * kValueFieldRoom + 1];
      const std::size_t rowLength = row.size() < kRowRoom ? row.size() : kRowRoom;
      row.copy(line, rowLength);  // every line of the member starts with it
      for (const TableValue& value : values) {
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
