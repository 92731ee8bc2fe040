// The distribution module's charts, all rows on one chart, one curve each: density or
// probability (spikes for the counting families, output 8), distribution function (steps for
// counts, 9), quantile function (10), survival function (11) and hazard function (12). A lone
// row's parameters stand under the title; several rows are told apart by colour and dash, with
// a legend of their parameters.
#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_builder.h"
#include "chart/output_chart.h"
#include "chart/stream_blocks.h"
#include "common/resource_strings.h"
#include "modules/distribution/distribution_curves.h"
#include "modules/distribution/distribution_module.h"
#include "modules/distribution/member_text.h"
#include "modules/distribution/string_ids.h"
#include "plugin/library_state.h"

namespace {

// The hazard chart has no case of its own, so a new chart output would be drawn as a hazard chart
// until it gets one here.
CurveFunction FunctionOf(int outputType) {
  switch (outputType) {
    case kOutputDensityChart:
      return CurveFunction::kDensity;
    case kOutputCdfChart:
      return CurveFunction::kCdf;
    case kOutputQuantileChart:
      return CurveFunction::kQuantile;
    case kOutputSurvivalChart:
      return CurveFunction::kSurvival;
    default:
      return CurveFunction::kHazard;
  }
}

// Only the density title depends on `counting`, since a counting family has probabilities in its
// place.
int TitleOf(CurveFunction function, bool counting) {
  switch (function) {
    case CurveFunction::kDensity:
      return counting ? string_ids::kProbabilityChartTitle : string_ids::kDensityChartTitle;
    case CurveFunction::kCdf:
      return string_ids::kCdfChartTitle;
    case CurveFunction::kQuantile:
      return string_ids::kQuantileChartTitle;
    case CurveFunction::kSurvival:
      return string_ids::kSurvivalChartTitle;
    default:
      return string_ids::kHazardChartTitle;
  }
}

// Widens an empty range so that an axis can be scaled over it.
void Widen(double& low, double& high) {
  // The margin is half the size of the number, or 1 at zero: 4 to 4 becomes 2 to 6, -4 to -4
  // becomes -6 to -2, and 0 to 0 becomes -1 to 1.
  if (high > low) return;
  const double half = low != 0.0 ? std::fabs(low) * 0.5 : 1.0;
  low -= half;
  high += half;
}

// The family under the title, with the parameters of a lone row.
std::string SubtitleOf(const DistributionResults& results) {
  const FamilyChoiceEntry& family = *results.family;
  // Also covers results without members, for which front() below would be undefined.
  if (results.members.size() != 1) return FamilyNameText(family);
  return FormatResString(string_ids::kChartFamilyAndParameters, FamilyNameText(family).c_str(),
                         ParameterText(family, results.members.front().member).c_str());
}

std::vector<std::string> LegendOf(const DistributionResults& results) {
  std::vector<std::string> entries;
  // A lone row already has its parameters in the subtitle, so it gets no legend.
  if (results.members.size() < 2) return entries;
  for (const MemberResult& member : results.members) {
    // The heading shows the user's row number, not the entry's position: when only rows 0 and 2
    // have members, entries 1 and 2 are headed 1 and 3.
    entries.push_back(FormatResString(string_ids::kDistributionRowHeading, member.member.row + 1,
                                      ParameterText(*results.family, member.member).c_str()));
  }
  return entries;
}

}  // namespace

// Returns 1 whether the chart was drawn or could not be opened. Its results come from the record
// on each call.
int BuildDistributionChart(void* window, int slot, int outputType) {
  if (!OpenOutputChart(window, slot, outputType)) return 1;
  DistributionRecordView record(SlotTable[slot]);
  const DistributionResults results =
      ComputeDistribution(ReadRecordInputs(record), TablePart::kWithout);
  const CurveFunction function = FunctionOf(outputType);
  const ChartCurves chart = CurvesOf(results, function);
  const FamilyChoiceEntry& family = *results.family;

  double xLow = chart.horizontal.lower;
  double xHigh = chart.horizontal.upper;
  double yLow = chart.vertical.lower;
  double yHigh = chart.vertical.upper;
  // Without members CurvesOf leaves both ranges at 0 to 0, and the empty chart gets axes from -1
  // to 1.
  Widen(xLow, xHigh);
  Widen(yLow, yHigh);
  SetAxisRange(1, xLow, xHigh, 'N');
  SetAxisRange(2, yLow, yHigh, 'N');
  DeriveTickCounts();
  // The quantile chart swaps the axes: probabilities run along the horizontal one and values up
  // the vertical one. In the other charts the vertical axis repeats the chart's title.
  const bool quantiles = function == CurveFunction::kQuantile;
  const std::string value = LoadResString(string_ids::kValueAxisTitle);
  const std::string probability = LoadResString(string_ids::kProbabilityAxisTitle);
  const std::string title = LoadResString(TitleOf(function, family.counting));
  SetChartTitles({title, quantiles ? probability : value, quantiles ? value : title, std::string(),
                  std::string()});
  ChartBuilder().chartSubtitle = SubtitleOf(results);
  LayOutChartAxes(HorizontalLabels::kNumbers);
  PlaceLegend(LegendOf(results));

  // The stream blocks take their totals up front, so this count must match what the loop below
  // adds. A curve of 5 points gives 5 elements and 10 points as spikes, but 1 element and 5 points
  // as a line.
  int pointCount = 0;
  int elementCount = 0;
  for (const Curve& curve : chart.curves) {
    const int points = static_cast<int>(curve.x.size());
    pointCount += curve.spikes ? 2 * points : points;
    elementCount += curve.spikes ? points : 1;
  }
  ChartStreamBlocks streams(elementCount, pointCount);
  // Series 1, 2, ... in the rows' order, as the legend numbers them.
  for (std::size_t m = 0; m < chart.curves.size(); ++m) {
    const Curve& curve = chart.curves[m];
    const int series = static_cast<int>(m) + 1;
    // The tag is the row counted from 0, which can differ from the series: members of rows 0 and 2
    // are series 1 and 2 with tags 0 and 2.
    const double tag = curve.row;
    if (curve.spikes) {
      for (std::size_t i = 0; i < curve.x.size(); ++i) {
        // Each spike is an element of its own with two points, from the axis at 0 up to the
        // probability; one line through them would join neighbouring whole numbers.
        streams.AddElement(2, element_kind::kStreamStick, series);
        streams.AddPoint(curve.x[i], 0.0, tag);
        streams.AddPoint(curve.x[i], curve.y[i], tag);
      }
    } else {
      // A curve without points still adds its element, with a count of 0, as the total above
      // assumes.
      streams.AddElement(static_cast<int>(curve.x.size()), element_kind::kStreamLine, series);
      for (std::size_t i = 0; i < curve.x.size(); ++i)
        streams.AddPoint(curve.x[i], curve.y[i], tag);
    }
  }
  HandOverOutputChart(window, slot, outputType, kDistributionChartKind, streams);
  return 1;
}
