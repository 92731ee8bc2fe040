#include "plugin/name_resolution.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "common/messages.h"
#include "common/missing_value.h"
#include "common/names.h"
#include "common/parallel_work.h"
#include "common/resource_strings.h"
#include "platform/modal_driver.h"
#include "plugin/analysis_record.h"
#include "plugin/host_services.h"
#include "plugin/library_state.h"
#include "plugin/string_object.h"
#include "resources/string_ids.h"

int CheckVariableName(int field, const std::string& text, int allowEmpty, int mustExist) {
  std::string name = NormaliseName(text);
  if (name.empty()) {
    if (allowEmpty != 0) return 1;
    // A required field left empty is explained like any other refusal.
    if (field > 0) {
      platform::ShowMessageBox(FormatResString(string_ids::kVariableNameRequired, field),
                               platform::MessageKind::kInformation);
    }
    return 0;
  }
  bool accepted = IsWellFormedName(name);
  int refusal = string_ids::kNameNotWellFormed;
  if (accepted && mustExist != 0) {
    std::uint32_t data = 0;
    std::int32_t kind = 0;
    std::int32_t width = 0;
    accepted = FindColumn(name.c_str(), &data, &kind, &width) != 0;
    refusal = string_ids::kColumnNotInWorksheet;
  }
  if (!accepted && field > 0) {
    platform::ShowMessageBox(FormatResString(refusal, name.c_str()),
                             platform::MessageKind::kInformation);
  }
  return accepted ? 1 : 0;
}

void PrepareNameResolution(int slot, const std::vector<int>& hostColumns) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return;
  AnalysisRecordView record(SlotTable[slot]);
  for (int column : hostColumns) record.column(column).data() = 0;
}

namespace {

// The present values of part of a numeric column: the first, and the smallest and largest of
// those that are not NaN (the first of equal ones, so that -0.0 and 0.0 keep their order).
struct ValueRange {
  bool any = false;  // a present value
  double first = 0.0;
  bool anyNumber = false;  // a present value that is not NaN
  double low = 0.0;
  double high = 0.0;

  void Add(double y) {
    if (!any) first = y;
    any = true;
    if (std::isnan(y)) return;
    if (!anyNumber || y < low) low = y;
    if (!anyNumber || y > high) high = y;
    anyNumber = true;
  }
  // Joins the part that follows this one.
  void Join(const ValueRange& later) {
    if (!later.any) return;
    if (!any) {
      *this = later;
      return;
    }
    if (!later.anyNumber) return;
    if (!anyNumber || later.low < low) low = later.low;
    if (!anyNumber || later.high > high) high = later.high;
    anyNumber = true;
  }
};

// Smallest and largest present value of a numeric column, or both missing when none is present,
// as a walk from the first value to the last finds them: the first present value starts both,
// and a later one replaces one only when it is below (above) it, so that a NaN that comes first
// is the range and one that comes later is passed over. The column's parts are walked on the
// library's threads and joined in order.
void NumericRange(Handle data, double& low, double& high) {
  low = kMissingValue;
  high = kMissingValue;
  LockedBlock<double> values(data);
  if (!values) return;
  const double* const y = values.get();
  const parallel::CaseRanges ranges(values.count());
  std::vector<ValueRange> parts(ranges.count());
  parallel::ForEachTask(ranges.count(), LibraryThreadCount(), [&](std::size_t r, unsigned) {
    ValueRange part;
    for (std::size_t i = ranges.begin(r), end = ranges.end(r); i < end; ++i) {
      if (y[i] != kMissingValue) part.Add(y[i]);
    }
    parts[r] = part;
  });
  ValueRange whole;
  for (const ValueRange& part : parts) whole.Join(part);
  if (!whole.any) return;
  low = std::isnan(whole.first) ? whole.first : whole.low;
  high = std::isnan(whole.first) ? whole.first : whole.high;
}

}  // namespace

int ResolveColumn(int slot, int columnIndex) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return 0;
  AnalysisRecordView record(SlotTable[slot]);
  ColumnEntryView column = record.column(columnIndex);
  std::string name = NormaliseName(ReadStringObject(column.name()));
  std::uint32_t data = 0;
  std::int32_t kind = 0;
  std::int32_t width = 0;
  if (name.empty() || FindColumn(name.c_str(), &data, &kind, &width) == 0 || data == 0) {
    Library().lastErrorText = FormatResString(string_ids::kColumnNotInWorksheet, name.c_str());
    record.statusCode() = string_ids::kLastErrorText;
    return 0;
  }
  column.data() = data;
  column.kind() = kind == 'C' ? 'C' : 'N';
  column.textWidth() = kind == 'C' ? width : 0;
  double low = kMissingValue;
  double high = kMissingValue;
  if (kind != 'C') NumericRange(data, low, high);
  column.rangeLow() = low;
  column.rangeHigh() = high;
  return 1;
}

std::string ColumnText(const char* data, int textWidth, long long caseIndex) {
  if (data == nullptr || textWidth <= 0) return std::string();
  const char* value = data + caseIndex * textWidth;
  return std::string(value, strnlen(value, static_cast<std::size_t>(textWidth)));
}

int IsBlankText(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos ? 1 : 0;
}
