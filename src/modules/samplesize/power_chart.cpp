// The power chart (output 8): the probability that the exact test at the size rejects the
// stated value, against the true value of the parameter, with marks at the stated value, at the
// alternative (and its power) and at the power wanted. A formatter over the record's results.
#include <string>

#include "chart/axis_scaling.h"
#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "chart/element_kinds.h"
#include "chart/hand_over.h"
#include "chart/output_chart.h"
#include "chart/stream_blocks.h"
#include "common/missing_value.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/samplesize/power_curve.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/string_ids.h"
#include "plugin/library_state.h"

namespace {

constexpr char kPlainNumbers = 'N';
constexpr const char* kSubtitle = "Power of the test";
// The marks' labels: the stated value's at the top of the plot, the alternative's one line
// lower (the two lines may be close), the power wanted's just above its line; a label that
// would run past the right edge goes to the left of its line. Widths are estimated at this
// fraction of the plot's width per character.
constexpr double kStatedLabelHeight = 1.0;
constexpr double kAlternativeLabelHeight = 0.93;
constexpr double kTargetLabelRise = 0.07;
constexpr double kLabelGap = 0.01;
constexpr double kLabelCharacterWidth = 0.0135;
// Element and point capacity: the curve, two vertical marks, the power wanted's line and the
// alternative's point.
constexpr int kChartElements = 5;
constexpr int kChartPoints = kPowerCurvePoints + 2 + 2 + 2 + 1;

std::string Real(double value) {
  return FormatReal(value, 16);
}

std::string Short(double value) {
  return FormatReal(value, 10);
}

int ByKind(int kind, int mean, int sd, int proportion, int poisson) {
  switch (kind) {
    case kKindMean:
      return mean;
    case kKindStandardDeviation:
      return sd;
    case kKindProportion:
      return proportion;
    default:
      return poisson;
  }
}

// The label of a vertical mark at relative position rx, at height y.
void LabelVerticalMark(const std::string& text, double rx, double y) {
  const double width = kLabelCharacterWidth * static_cast<double>(text.size());
  const double x = rx + kLabelGap + width <= 1.0 ? rx + kLabelGap : rx - kLabelGap - width;
  AddText(text, element_kind::kFreeText, x, y, 0.0);
}

void AddVerticalMark(ChartStreamBlocks& streams, double x) {
  streams.AddElement(2, element_kind::kStreamStick, 0);
  streams.AddPoint(x, 0.0, -1.0);
  streams.AddPoint(x, 1.0, -1.0);
}

}  // namespace

int BuildPowerChart(void* window, int slot, int outputType) {
  if (!OpenOutputChart(window, slot, outputType)) return 1;
  SampleSizeRecordView record(SlotTable[slot]);
  const SampleSizeResults r = RecordResults(record);
  const PowerCurveResults& curve = r.curve;
  if (!curve.present) {
    AddText(LoadResString(string_ids::kPowerChartNeedsTwo), element_kind::kFreeText, 0.0, 1.0, 0.0);
    HandOverChart(window, slot);
    return 1;
  }
  const PowerDesign& design = curve.design;
  SetAxisRange(1, curve.low, curve.high, kPlainNumbers);
  SetAxisRange(2, 0.0, 1.0, kPlainNumbers);
  ChartSpecView description = CurrentChart();
  const double axisLow = description.axisMin(0);
  const double axisLength = description.axisLength(0);
  double x0 = axisLow;
  double x1 = axisLow + axisLength;
  // The axis may be rounded beyond the parameter's own range; the curve is not. A standard
  // deviation of 0 has no test statistic: its curve starts where its range does.
  if (design.kind == kKindProportion || design.kind == kKindPoissonMean) {
    if (x0 < 0.0) x0 = 0.0;
    if (design.kind == kKindProportion && x1 > 1.0) x1 = 1.0;
  }
  if (design.kind == kKindStandardDeviation && x0 <= 0.0) x0 = curve.low;
  DeriveTickCounts();

  std::string firstLine = LoadResString(string_ids::kPowerChartLevel) + Real(design.level);
  if (design.kind == kKindMean) {
    firstLine += LoadResString(string_ids::kPowerChartStandardDeviation) + Real(design.sigma);
  }
  firstLine += FormatResString(string_ids::kPowerChartSizeFormat, design.n);
  ChartTitles titles;
  titles.title = LoadResString(string_ids::kPowerChartTitle);
  titles.horizontalAxis =
      LoadResString(ByKind(design.kind, string_ids::kChartAxisMean, string_ids::kChartAxisSd,
                           string_ids::kChartAxisProportion, string_ids::kChartAxisPoisson));
  titles.verticalAxis = LoadResString(string_ids::kPowerAxisTitle);
  titles.firstLine = firstLine;
  titles.secondLine = LoadResString(
      ByKind(design.kind, string_ids::kPowerChartMeanLabel, string_ids::kPowerChartSdLabel,
             string_ids::kPowerChartProportionLabel, string_ids::kPowerChartPoissonLabel));
  SetChartTitles(titles);
  ChartBuilder().chartSubtitle = kSubtitle;
  LayOutChartAxes(HorizontalLabels::kNumbers);

  const auto relative = [&](double x) {
    return axisLength > 0.0 ? (x - axisLow) / axisLength : 0.0;
  };
  ChartStreamBlocks streams(kChartElements, kChartPoints);
  streams.AddElement(kPowerCurvePoints, element_kind::kStreamLine, 0);
  for (int i = 0; i < kPowerCurvePoints; ++i) {
    const double x = x0 + i * (x1 - x0) / (kPowerCurvePoints - 1);
    streams.AddPoint(x, PowerAt(design, curve.critical, x), -1.0);
  }
  AddVerticalMark(streams, design.theta0);
  LabelVerticalMark(LoadResString(string_ids::kChartStatedMark) + Short(design.theta0),
                    relative(design.theta0), kStatedLabelHeight);
  if (r.alternative != kMissingValue) {
    AddVerticalMark(streams, r.alternative);
    LabelVerticalMark(LoadResString(string_ids::kChartAlternativeMark) + Short(r.alternative),
                      relative(r.alternative), kAlternativeLabelHeight);
  }
  if (r.inputs.sizingGoal == kGoalPower) {
    const double target = 0.01 * r.inputs.powerPercent;
    streams.AddElement(2, element_kind::kStreamStick, 0);
    streams.AddPoint(x0, target, -1.0);
    streams.AddPoint(x1, target, -1.0);
    // On the side away from the alternative, where the curve crosses the line.
    const std::string label = LoadResString(string_ids::kChartTargetMark) + Short(target);
    const double width = kLabelCharacterWidth * static_cast<double>(label.size());
    const bool right = r.alternative != kMissingValue && relative(r.alternative) < 0.5;
    AddText(label, element_kind::kFreeText, right ? 1.0 - kLabelGap - width : kLabelGap,
            target + kTargetLabelRise, 0.0);
  }
  if (r.powerAtSize != kMissingValue) {
    streams.AddElement(1, element_kind::kStreamScatter, element_kind::kScatterFlag);
    streams.AddPoint(r.alternative, r.powerAtSize, -1.0);
  }
  HandOverOutputChart(window, slot, outputType, kPowerChartKind, streams);
  return 1;
}
