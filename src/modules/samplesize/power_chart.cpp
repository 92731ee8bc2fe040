// The power chart (output 8): the probability that the test at the computed size rejects the
// stated value, against the true value of the parameter.
#include <string>

#include "chart/axis_scaling.h"
#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "chart/element_kinds.h"
#include "chart/hand_over.h"
#include "chart/output_chart.h"
#include "chart/stream_blocks.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/samplesize/power_curve.h"
#include "modules/samplesize/record_options.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/string_ids.h"
#include "plugin/library_state.h"

namespace {

constexpr char kPlainNumbers = 'N';
constexpr const char* kSubtitle = "Power of the test";
constexpr const char* kHorizontalTitle = "True value";

std::string Real(double value) {
  return FormatReal(value, 16);
}

int KindLabel(int kind) {
  switch (kind) {
    case kKindMean:
      return string_ids::kPowerChartMeanLabel;
    case kKindStandardDeviation:
      return string_ids::kPowerChartSdLabel;
    case kKindProportion:
      return string_ids::kPowerChartProportionLabel;
    default:
      return string_ids::kPowerChartPoissonLabel;
  }
}

}  // namespace

int BuildPowerChart(void* window, int slot, int outputType) {
  if (!OpenOutputChart(window, slot, outputType)) return 1;
  SampleSizeRecordView record(SlotTable[slot]);
  const SampleSizeInputs options = ReadOptions(record);
  const PowerDesign design = PowerDesignOf(options, record.sampleSize());
  if (!HasPowerCurve(design)) {
    AddText(LoadResString(string_ids::kPowerChartNeedsTwo), element_kind::kFreeText, 0.0, 1.0, 0.0);
    HandOverChart(window, slot);
    return 1;
  }
  const CriticalValues critical = PowerCriticalValues(design);
  double low = 0.0;
  double high = 0.0;
  TrueValueRange(design, critical, low, high);
  SetAxisRange(1, low, high, kPlainNumbers);
  SetAxisRange(2, 0.0, 1.0, kPlainNumbers);
  ChartSpecView description = CurrentChart();
  double x0 = description.axisMin(0);
  double x1 = x0 + description.axisLength(0);
  // The axis may be rounded beyond the parameter's own range; the curve is not.
  if (design.kind == kKindProportion || design.kind == kKindPoissonMean) {
    if (x0 < 0.0) x0 = 0.0;
    if (design.kind == kKindProportion && x1 > 1.0) x1 = 1.0;
  }
  DeriveTickCounts();

  std::string firstLine = LoadResString(string_ids::kPowerChartLevel) + Real(design.level);
  if (design.kind == kKindMean) {
    firstLine += LoadResString(string_ids::kPowerChartStandardDeviation) + Real(design.sigma);
  }
  firstLine += FormatResString(string_ids::kPowerChartSizeFormat, design.n);
  ChartTitles titles;
  titles.title = LoadResString(string_ids::kPowerChartTitle);
  titles.horizontalAxis = kHorizontalTitle;
  titles.verticalAxis = LoadResString(string_ids::kPowerAxisTitle);
  titles.firstLine = firstLine;
  titles.secondLine = LoadResString(KindLabel(design.kind));
  SetChartTitles(titles);
  ChartBuilder().chartSubtitle = kSubtitle;
  LayOutChartAxes(HorizontalLabels::kNumbers);

  ChartStreamBlocks streams(1, kPowerCurvePoints);
  streams.AddElement(kPowerCurvePoints, element_kind::kStreamLine, 0);
  for (int i = 0; i < kPowerCurvePoints; ++i) {
    const double x = x0 + i * (x1 - x0) / (kPowerCurvePoints - 1);
    streams.AddPoint(x, PowerAt(design, critical, x), -1.0);
  }
  HandOverOutputChart(window, slot, outputType, kPowerChartKind, streams);
  return 1;
}
