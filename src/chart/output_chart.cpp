#include "chart/output_chart.h"

#include "chart/axis_layout.h"
#include "chart/begin_chart.h"
#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "chart/element_kinds.h"
#include "chart/hand_over.h"
#include "chart/tick_labels.h"
#include "common/resource_strings.h"
#include "plugin/analysis_record.h"
#include "plugin/host_objects.h"
#include "plugin/host_services.h"
#include "plugin/library_state.h"
#include "resources/string_ids.h"

namespace {

// Label format of an axis whose labels are texts of the chart's own: no numbers.
constexpr int kTextLabelsFormat = 2;

// Numbers at the ticks of axis a+1, in the format that its step between ticks asks for.
void LabelWithNumbers(int a) {
  ChartSpecView description = CurrentChart();
  const int intervals = static_cast<int>(description.tickCount(a)) - 1;
  SetAxisLabels(a + 1,
                ChooseLabelFormat(intervals > 0 ? description.axisLength(a) / intervals : 0.0),
                intervals, 0);
}

}  // namespace

bool OpenOutputChart(void* window, int slot, int outputType) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return false;
  AnalysisRecordView record(SlotTable[slot]);
  int number = BeginChart(record.chartOption(), record.caseCount());
  record.chartNumbers(outputType) = number;
  if (number == 0) return false;
  if (record.statusCode() != 0) {
    AddText(LoadResString(string_ids::kNoResults), element_kind::kFreeText, 0.0, 1.0, 0.0);
    HandOverChart(window, slot);
    return false;
  }
  return true;
}

void SetChartTitles(const ChartTitles& titles) {
  ChartBuilderState& builder = ChartBuilder();
  builder.chartTitle = titles.title;
  builder.axisTitle1 = titles.horizontalAxis;
  builder.axisTitle2 = titles.verticalAxis;
  SetTextLine(titles.firstLine, 1);
  SetTextLine(titles.secondLine, 2);
}

void LayOutChartAxes(HorizontalLabels horizontal) {
  const bool numbers = horizontal == HorizontalLabels::kNumbers;
  if (numbers) {
    LabelWithNumbers(0);
  } else {
    SetAxisLabels(1, kTextLabelsFormat, 0, 0);
  }
  LabelWithNumbers(1);
  PlaceTitleLines();
  LayoutAxis(1, kAutomaticAxisStyle, numbers ? 1 : 0);
  LayoutAxis(2, kAutomaticAxisStyle, 1);
}

void HandOverOutputChart(void* window, int slot, int outputType, int chartKind,
                         ChartStreamBlocks& streams) {
  InstanceHostView instance(IsValidSlot(slot) ? InstanceHostTable[slot] : nullptr);
  if (instance.valid()) instance.chartKind(outputType) = chartKind;
  streams.HandOver(window, slot);
  void* record = IsValidSlot(slot) ? SlotTable[slot] : nullptr;
  GetNoteText(record, outputType, Library().noteBuffer, kNoteBufferSize, 0, 1);
}
