// The residual charts: every case's residual against its level code in one factor (output 9),
// against its fitted level mean (output 10) or against its case number (output 11), with the
// zero line.
#include <cmath>
#include <vector>

#include "chart/chart_builder.h"
#include "chart/level_labels.h"
#include "chart/output_chart.h"
#include "chart/stream_blocks.h"
#include "common/blocks.h"
#include "common/resource_strings.h"
#include "modules/nested/nested_charts.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/results_store.h"
#include "modules/nested/string_ids.h"
#include "plugin/library_state.h"

namespace {

constexpr int kByLevel = kOutputResidualsByLevel;
constexpr int kByFittedValue = kOutputResidualsByFit;

struct ResidualPoint {
  double x;
  double residual;
  int caseIndex;
};

}  // namespace

int BuildResidualChart(void* window, int slot, int outputType) {
  if (!OpenOutputChart(window, slot, outputType)) return 1;
  NestedRecordView record(SlotTable[slot]);
  const NestedResults* results = SlotResults(slot);
  const int f = ChartFactor(record.residualChartFactor(), record);
  if (results == nullptr || f >= static_cast<int>(results->levelTotals.size())) {
    HandOverChart(window, slot);
    return 1;
  }
  const int L = results->levelTotals[static_cast<std::size_t>(f)];
  ColumnEntryView response = record.responseColumn();

  // The residuals that exist, their largest magnitude and the last case that has one.
  std::vector<ResidualPoint> points;
  double rMax = 0.0;
  int c = 0;
  {
    const std::size_t n = static_cast<std::size_t>(record.caseCount());
    LockedBlock<double> residuals(record.residuals());
    LockedBlock<std::int32_t> included(record.includedCases());
    LockedBlock<double> values(response.data());
    LockedBlock<std::int16_t> codes(record.levelCodes(f));
    // The screening says which cases have a residual; any value, -32768 too, is a residual.
    if (residuals && residuals.count() >= n && included && included.count() >= n) {
      const bool haveValues = values && values.count() >= n;
      const bool haveCodes = codes && codes.count() >= n;
      for (std::size_t i = 0; i < n; ++i) {
        if (included[i] == 0) continue;
        const double r = residuals[i];
        rMax = std::fmax(rMax, std::fabs(r));
        c = static_cast<int>(i) + 1;
        double x;
        if (outputType == kByLevel) {
          if (!haveCodes) continue;
          x = codes[i];
        } else if (outputType == kByFittedValue) {
          if (!haveValues) continue;
          x = values[i] - r;
        } else {
          x = static_cast<double>(i) + 1.0;
        }
        points.push_back({x, r, static_cast<int>(i)});
      }
    }
  }

  // Axes, texts and labels.
  if (outputType == kByLevel) {
    SetAxisRange(1, 0.0, L - 1, 'N');
  } else if (outputType == kByFittedValue) {
    SetAxisRange(1, response.rangeLow(), response.rangeHigh(), response.kind());
  } else {
    SetAxisRange(1, 0.0, c, 'N');
  }
  SetAxisRange(2, -rMax, rMax, 'N');
  DeriveTickCounts();
  SetChartTitles({LoadResString(string_ids::kResidualChartTitle),
                  LoadResString(outputType == kByLevel         ? string_ids::kLevelAxisTitle
                                : outputType == kByFittedValue ? string_ids::kFittedValueAxisTitle
                                                               : string_ids::kCaseNumberAxisTitle),
                  LoadResString(string_ids::kResidualAxisTitle), ColumnName(response),
                  ColumnName(record.factorColumn(f))});
  if (outputType == kByLevel) {
    // Each label at its level code's place on the axis as scaled.
    std::vector<double> positions;
    for (int k = 0; k < L; ++k) positions.push_back(RelativeAxisPosition(0, k));
    AddLevelLabels(LevelLabelsOf(*results, f), positions,
                   RelativeAxisPosition(0, 1.0) - RelativeAxisPosition(0, 0.0));
  }
  LayOutChartAxes(outputType == kByLevel ? HorizontalLabels::kTexts : HorizontalLabels::kNumbers);

  // The zero line across the horizontal axis and the scatter of the residuals.
  const int count = static_cast<int>(points.size());
  ChartStreamBlocks streams(2, 2 + count);
  ChartSpecView description = CurrentChart();
  const double left = description.axisMin(0);
  const double right = left + description.axisLength(0);
  streams.AddElement(2, element_kind::kStreamLine, 0);
  streams.AddPoint(left, 0.0, -1.0);
  streams.AddPoint(right, 0.0, -1.0);
  streams.AddElement(count, element_kind::kStreamScatter, element_kind::kScatterFlag);
  for (const ResidualPoint& p : points) streams.AddPoint(p.x, p.residual, p.caseIndex);

  HandOverOutputChart(window, slot, outputType,
                      outputType == kByLevel ? kResidualByLevelChartKind : kResidualChartKind,
                      streams);
  return 1;
}
