// The layout tables of the host objects and the chart description, checked while compiling:
// every offset constant against the table's number, every field's size against the type its
// view reads, every field inside the smallest object a host allocates. Compiled into the tests
// of every target, so the 32-bit Windows build checks them too; layout_test.cpp checks the
// offsets the views compute.
#include <cstdint>

#include "chart/chart_description.h"
#include "chart/layout_block.h"
#include "modules/nested/record.h"
#include "plugin/analysis_record.h"
#include "plugin/host_objects.h"
#include "plugin/layout.h"

namespace {

// Bytes of the field an accessor of a view reaches.
template <typename Accessor>
struct AccessorField;
template <typename View, typename T, typename... Args>
struct AccessorField<FieldRef<T> (View::*)(Args...) const> {
  static constexpr std::uint32_t size = sizeof(T);
};
template <auto accessor>
constexpr std::uint32_t kSizeOf = AccessorField<decltype(accessor)>::size;

struct Field {
  const char* name;
  std::uint32_t offset;
  std::uint32_t size;
  std::uint32_t tableOffset;
  std::uint32_t tableSize;
};

template <std::size_t n>
constexpr int FirstWrongField(const Field (&fields)[n]) {
  for (std::size_t i = 0; i < n; ++i) {
    if (fields[i].offset != fields[i].tableOffset || fields[i].size != fields[i].tableSize) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

using Record = NestedRecordView;
using Column = ColumnEntryView;
using Chart = ChartSpecView;
namespace r = record_layout;
namespace n = nested_layout;
namespace c = chart_spec_layout;

constexpr Field kRecordFields[] = {
    {"outputStale", r::kOutputStale, kSizeOf<&Record::outputStale>, 0x0090, 4},
    {"computedOnce", r::kComputedOnce, kSizeOf<&Record::computedOnce>, 0x00CC, 4},
    {"slotNumber", r::kSlotNumber, kSizeOf<&Record::slotNumber>, 0x00D0, 4},
    {"columns", r::kColumns, r::kColumnEntrySize, 0x00D8, 40},
    {"typeCode", r::kTypeCode, kSizeOf<&Record::typeCode>, 0x1F78, 4},
    {"auxFlag", r::kAuxFlag, kSizeOf<&Record::auxFlag>, 0x1F7C, 4},
    {"hostSetting1", r::kHostSetting1, kSizeOf<&Record::hostSetting1>, 0x1F80, 4},
    {"hostSetting2", r::kHostSetting2, kSizeOf<&Record::hostSetting2>, 0x1F84, 4},
    {"caseCount", r::kCaseCount, kSizeOf<&Record::caseCount>, 0x1F88, 4},
    {"statusCode", r::kStatusCode, kSizeOf<&Record::statusCode>, 0x1F8C, 4},
    {"resetWord", r::kResetWord, kSizeOf<&Record::resetWord>, 0x1F90, 4},
    {"chartOption", r::kChartOption, kSizeOf<&Record::chartOption>, 0x1F94, 4},
    {"auxBlock", r::kAuxBlock, kSizeOf<&Record::auxBlock>, 0x2F28, 4},
    {"chartNumbers", r::kChartNumbers, kSizeOf<&Record::chartNumbers>, 0x2F38, 4},
    {"factorCount", r::kFactorCount, kSizeOf<&Record::factorCount>, 0x2F48, 4},
    {"newInstanceWord", r::kNewInstanceWord, kSizeOf<&Record::newInstanceWord>, 0x2F4C, 4},
    {"resultTag", r::kResultTag, kSizeOf<&Record::resultTag>, 0x35F4, 4},
    {"resultSubTag", r::kResultSubTag, kSizeOf<&Record::resultSubTag>, 0x35F8, 4},
    {"column name", r::kColumnName, kSizeOf<&Column::name>, 0, 4},
    {"column data", r::kColumnData, kSizeOf<&Column::data>, 4, 4},
    {"column rangeLow", r::kColumnRangeLow, kSizeOf<&Column::rangeLow>, 8, 8},
    {"column rangeHigh", r::kColumnRangeHigh, kSizeOf<&Column::rangeHigh>, 16, 8},
    {"column kind", r::kColumnKind, kSizeOf<&Column::kind>, 32, 1},
    {"column textWidth", r::kColumnTextWidth, kSizeOf<&Column::textWidth>, 36, 4},
    // The nested analysis part.
    {"remarkText", n::kRemarkText, kSizeOf<&Record::remarkText>, 0x1F00, 4},
    {"sortOrder", n::kSortOrder, kSizeOf<&Record::sortOrder>, 0x1F98, 4},
    {"factorsUsed", n::kFactorsUsed, kSizeOf<&Record::factorsUsed>, 0x1F9C, 4},
    {"meansChartFactor", n::kMeansChartFactor, kSizeOf<&Record::meansChartFactor>, 0x1FA0, 4},
    {"sourceCount", n::kSourceCount, kSizeOf<&Record::sourceCount>, 0x1FA4, 4},
    {"residualChartFactor", n::kResidualChartFactor, kSizeOf<&Record::residualChartFactor>, 0x1FC0,
     4},
    {"usedCaseCount", n::kUsedCaseCount, kSizeOf<&Record::usedCaseCount>, 0x22C0, 8},
    {"grandMean", n::kGrandMean, kSizeOf<&Record::grandMean>, 0x22C8, 8},
    {"totalSS", n::kTotalSS, kSizeOf<&Record::totalSS>, 0x22D0, 8},
    {"levelTotals", n::kLevelTotals, kSizeOf<&Record::levelTotals>, 0x2310, 8},
    {"dominantSource", n::kDominantSource, kSizeOf<&Record::dominantSource>, 0x2FF0, 4},
    {"residualsDegenerate", n::kResidualsDegenerate, kSizeOf<&Record::residualsDegenerate>, 0x2FF4,
     4},
    {"dominantPercent", n::kDominantPercent, kSizeOf<&Record::dominantPercent>, 0x31F0, 8},
};

// Column entries of the nested analysis: the offset of each entry's data handle.
constexpr std::uint32_t DataOffsetOf(int column) {
  return r::kColumns + r::kColumnEntrySize * static_cast<std::uint32_t>(column) + r::kColumnData;
}
constexpr Field kNestedColumns[] = {
    {"responseColumn", DataOffsetOf(n::kResponseColumn), 4, 0x00DC, 4},
    {"levelLabels", DataOffsetOf(n::kLevelLabelsColumn), 4, 0x0104, 4},
    {"includedCases", DataOffsetOf(n::kIncludedCasesColumn), 4, 0x012C, 4},
    {"levelCounts", DataOffsetOf(n::kLevelCountsColumn), 4, 0x0154, 4},
    {"levelMeans", DataOffsetOf(n::kLevelMeansColumn), 4, 0x017C, 4},
    {"levelSDs", DataOffsetOf(n::kLevelSDsColumn), 4, 0x01A4, 4},
    {"meanSquares", DataOffsetOf(n::kMeanSquaresColumn), 4, 0x01CC, 4},
    {"sourceDf", DataOffsetOf(n::kSourceDfColumn), 4, 0x01F4, 4},
    {"emsCoefficients", DataOffsetOf(n::kEmsCoefficientsColumn), 4, 0x021C, 4},
    {"varianceComponents", DataOffsetOf(n::kVarianceComponentsColumn), 4, 0x0244, 4},
    {"residuals", DataOffsetOf(n::kResidualsColumn), 4, 0x026C, 4},
    {"levelCodes[0]", DataOffsetOf(n::kLevelCodesColumn), 4, 0x03FC, 4},
    {"factorColumns[0]", DataOffsetOf(n::kFactorColumn), 4, 0x0ADC, 4},
};

constexpr Field kHostFields[] = {
    {"HostMain nextSlot", host_main_layout::kNextSlot, kSizeOf<&HostMainView::nextSlot>, 0x06FC, 4},
    {"HostMain slotKind", host_main_layout::kSlotKind, kSizeOf<&HostMainView::slotKind>, 0x0700, 4},
    {"HostMain caseCount", host_main_layout::kCaseCount, kSizeOf<&HostMainView::caseCount>, 0x0908,
     4},
    {"HostMain auxFlagSource", host_main_layout::kAuxFlagSource,
     kSizeOf<&HostMainView::auxFlagSource>, 0x090C, 4},
    {"HostMain hostSetting1", host_main_layout::kHostSetting1, kSizeOf<&HostMainView::hostSetting1>,
     0x0910, 4},
    {"HostMain hostSetting2", host_main_layout::kHostSetting2, kSizeOf<&HostMainView::hostSetting2>,
     0x0914, 4},
    {"HostMain currentSlot", host_main_layout::kCurrentSlot, kSizeOf<&HostMainView::currentSlot>,
     0x0918, 4},
    {"HostMain computedCount", host_main_layout::kComputedCount,
     kSizeOf<&HostMainView::computedCount>, 0x091C, 4},
    {"HostMain nextChartNumber", host_main_layout::kNextChartNumber,
     kSizeOf<&HostMainView::nextChartNumber>, 0x0920, 4},
    {"HostMain chartCountdown", host_main_layout::kChartCountdown,
     kSizeOf<&HostMainView::chartCountdown>, 0x0970, 4},
    {"HostMain pendingChart", host_main_layout::kPendingChart, kSizeOf<&HostMainView::pendingChart>,
     0x0974, 4},
    {"HostData dataChanged", host_data_layout::kDataChanged, kSizeOf<&HostDataView::dataChanged>,
     0x0050, 4},
    {"window handle", host_window_layout::kWindowHandle, kSizeOf<&HostWindowView::windowHandle>,
     0x001C, 4},
    {"InstanceHost chartKind", instance_host_layout::kChartKind,
     kSizeOf<&InstanceHostView::chartKind>, 0x04F4, 4},
};

constexpr Field kChartSpecFields[] = {
    {"windowHandle", c::kWindowHandle, kSizeOf<&Chart::windowHandle>, 0x000, 4},
    {"chartNumber", c::kChartNumber, kSizeOf<&Chart::chartNumber>, 0x004, 4},
    {"tick counts", c::kTickCounts, kSizeOf<&Chart::tickCountWord>, 0x018, 4},
    {"minor tick counts", c::kMinorTickCount, kSizeOf<&Chart::minorTickCount>, 0x01C, 4},
    {"interval counts", c::kIntervalCount, kSizeOf<&Chart::intervalCount>, 0x024, 4},
    {"labelSlot", c::kLabelSlots, kSizeOf<&Chart::labelSlot>, 0x02C, 4},
    {"labelSlot stride", c::kLabelSlotSize, 4, 20, 4},
    {"frameStyle", c::kFrameStyle, kSizeOf<&Chart::frameStyle>, 0x07C, 4},
    {"layoutMode", c::kLayoutMode, kSizeOf<&Chart::layoutMode>, 0x088, 4},
    {"logScale", c::kLogScale, kSizeOf<&Chart::logScale>, 0x098, 4},
    {"autoScale", c::kAutoScale, kSizeOf<&Chart::autoScale>, 0x0CC, 4},
    {"labelAngle", c::kLabelAngle, kSizeOf<&Chart::labelAngle>, 0x118, 4},
    {"axisMin", c::kAxisMin, kSizeOf<&Chart::axisMin>, 0x120, 8},
    {"axisLength", c::kAxisLength, kSizeOf<&Chart::axisLength>, 0x128, 8},
    {"axis stride", c::kAxisStride, 8, 16, 8},
    {"style tables", c::kStyleTables, 4, 0x180, 4},
    {"style text", c::kStyleText, 1, 0x634, 1},
    {"style text length", c::kStyleTextLength, 1, 320, 1},
    {"axisLocked", c::kAxisLocked, kSizeOf<&Chart::axisLocked>, 0x774, 4},
    {"requestedRange", c::kRequestedRange, kSizeOf<&Chart::requestedRange>, 0x788, 8},
    {"axisSet", c::kAxisSet, kSizeOf<&Chart::axisSet>, 0x7C8, 4},
    {"tickCount", c::kTickCount, kSizeOf<&Chart::tickCount>, 0x7D8, 8},
    {"ticks", c::kTicks, kSizeOf<&Chart::ticks>, 0x7E0, 8},
    {"tick stride", c::kTickStride, 8, 0x928 - 0x7D8, 8},
    {"axisDivisor", c::kAxisDivisor, kSizeOf<&Chart::axisDivisor>, 0xD18, 8},
    {"element block", c::kElementBlock, kSizeOf<&Chart::elementBlock>, 0xD38, 4},
    {"string block", c::kStringBlock, kSizeOf<&Chart::stringBlock>, 0xD3C, 4},
    {"point block", c::kPointBlock, kSizeOf<&Chart::pointBlock>, 0xD40, 4},
    {"text-line block", c::kTextLineBlock, kSizeOf<&Chart::textLineBlock>, 0xD44, 4},
    {"text-line lengths", c::kTextLineLengths, kSizeOf<&Chart::textLineLengths>, 0xD48, 4},
    {"elementCount", c::kElementCount, kSizeOf<&Chart::elementCount>, 0xD4C, 4},
    {"stringCount", c::kStringCount, kSizeOf<&Chart::stringCount>, 0xD50, 4},
    {"pointCount", c::kPointCount, kSizeOf<&Chart::pointCount>, 0xD54, 4},
    {"chart state words", c::kChartStateWords, kSizeOf<&Chart::chartStateWord>, 0xD88, 4},
    {"caseCount", c::kCaseCount, kSizeOf<&Chart::caseCount>, 0xD98, 4},
    {"chart values", c::kChartValues, kSizeOf<&Chart::chartValue>, 0xDA0, 8},
    {"axisUnit", c::kAxisUnit, kSizeOf<&Chart::axisUnit>, 0xE20, 1},
    // Sizes of the blocks the ChartSpec names, and of the layout exchange.
    {"element bytes", c::kElementBytes, 4, 44, 4},
    {"point bytes", c::kPointBytes, 4, 64, 4},
    {"string bytes", c::kStringBytes, 4, 80, 4},
    {"text-line block bytes", c::kTextLineBlockBytes, 4, 64 * 80, 4},
    {"text-line lengths bytes", c::kTextLineLengthBytes, 4, 64 * 4, 4},
    {"layout block bytes", layout_block::kLayoutBlockBytes, 4, 2616, 4},
    {"frame block bytes", layout_block::kFrameBlockBytes, 4, 15 * 8, 4},
};

// Instantiated with the index of the first field that is off its table, which the compiler's
// message then shows (LayoutCheck<i>); -1 when every field is right.
template <int wrongField>
struct LayoutCheck {
  static_assert(wrongField < 0, "the field at this index is off its layout table");
  static constexpr bool ok = true;
};
static_assert(LayoutCheck<FirstWrongField(kRecordFields)>::ok);
static_assert(LayoutCheck<FirstWrongField(kNestedColumns)>::ok);
static_assert(LayoutCheck<FirstWrongField(kHostFields)>::ok);
static_assert(LayoutCheck<FirstWrongField(kChartSpecFields)>::ok);

// Every field ends inside the smallest object a host may allocate.
static_assert(r::kResultSubTag + 4 <= 0x35FC && 0x35FC <= r::kMinimumSize);
static_assert(DataOffsetOf(n::kFactorColumn + n::kMaxNestedFactors - 1) + 36 <= n::kRemarkText);
static_assert(r::kChartNumbers + 4 * r::kOutputTypeCount + 4 <= r::kResultTag);
static_assert(host_main_layout::kPendingChart + 4 <= host_main_layout::kMinimumSize);
static_assert(host_main_layout::kSlotKind + 4 * 64 <= host_main_layout::kCaseCount);
static_assert(instance_host_layout::kChartKind + 4 * (r::kOutputTypeCount + 1) <=
              instance_host_layout::kMinimumSize);
static_assert(c::kAxisUnit + c::kAxisCount == c::kMinimumSize);
static_assert(c::kTicks + c::kMaxTicks * 8 == c::kTickCount + c::kTickStride);

}  // namespace
