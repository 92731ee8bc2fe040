// The distribution module's charts, all rows on one chart, one curve each: density or
// probability (bars for the counting families, output 8), distribution function (steps for
// counts, 9), quantile function (10), survival function (11) and hazard function (12).
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "chart/chart_builder.h"
#include "chart/output_chart.h"
#include "chart/stream_blocks.h"
#include "common/resource_strings.h"
#include "modules/distribution/distribution_module.h"
#include "modules/distribution/member_text.h"
#include "modules/distribution/string_ids.h"
#include "plugin/library_state.h"

namespace {

// Points of a continuous curve, and the most whole numbers drawn one by one (as bars or steps).
constexpr int kCurvePoints = 241;
constexpr int kMostDrawnWholeNumbers = 120;
// The quantile chart's probabilities run between these ends.
constexpr double kLowestProbability = 0.001;
constexpr double kHighestProbability = 0.999;
// The hazard chart stops where the survival falls below this: beyond, the ratio of two
// vanishing numbers tells the reader nothing.
constexpr double kLowestHazardSurvival = 0.01;

struct Curve {
  std::vector<double> x;
  std::vector<double> y;
  bool bars = false;
};

void Add(Curve& curve, double x, double y) {
  curve.x.push_back(x);
  curve.y.push_back(y);
}

// The abscissae of a curve: every whole number when there are few, else evenly spaced points
// (whole numbers for a counting family).
std::vector<double> Abscissae(const FamilyChoiceEntry& family, DisplayRange range) {
  if (family.counting && range.upper - range.lower <= kMostDrawnWholeNumbers) {
    std::vector<double> points;
    for (double k = std::ceil(range.lower); k <= range.upper; k += 1.0) points.push_back(k);
    return points;
  }
  return TablePoints(family, range, kCurvePoints);
}

Curve CurveOf(int outputType, const FamilyChoiceEntry& family, const DistributionMember& member,
              DisplayRange range) {
  Curve curve;
  const bool steps = family.counting && range.upper - range.lower <= kMostDrawnWholeNumbers;
  if (outputType == kOutputQuantileChart) {
    double previous = 0.0;
    for (int i = 0; i < kCurvePoints; ++i) {
      const double p =
          kLowestProbability + (kHighestProbability - kLowestProbability) * i / (kCurvePoints - 1);
      const double q = QuantileAt(family, member, p);
      if (IsMarker(q)) continue;
      if (family.counting && !curve.x.empty() && q != previous) Add(curve, p, previous);
      Add(curve, p, q);
      previous = q;
    }
    return curve;
  }
  const std::vector<double> xs = Abscissae(family, range);
  curve.bars = outputType == kOutputDensityChart && steps;
  double previous = 0.0;
  bool first = true;
  for (double x : xs) {
    std::optional<double> y;
    switch (outputType) {
      case kOutputDensityChart:
        y = DensityAt(family, member, x);
        break;
      case kOutputCdfChart:
        y = CdfAt(family, member, x);
        break;
      case kOutputSurvivalChart:
        y = SurvivalAt(family, member, x);
        break;
      default:
        if (SurvivalAt(family, member, x) < kLowestHazardSurvival) break;
        y = HazardAt(family, member, x);
        break;
    }
    if (!y.has_value() || IsMarker(*y)) continue;
    // A step function keeps its value up to the next whole number.
    if (steps && outputType != kOutputDensityChart && !first) Add(curve, x, previous);
    Add(curve, x, *y);
    previous = *y;
    first = false;
  }
  return curve;
}

int TitleOf(int outputType, bool counting) {
  switch (outputType) {
    case kOutputDensityChart:
      return counting ? string_ids::kProbabilityChartTitle : string_ids::kDensityChartTitle;
    case kOutputCdfChart:
      return string_ids::kCdfChartTitle;
    case kOutputQuantileChart:
      return string_ids::kQuantileChartTitle;
    case kOutputSurvivalChart:
      return string_ids::kSurvivalChartTitle;
    default:
      return string_ids::kHazardChartTitle;
  }
}

// Widens an empty range so that an axis can be scaled over it.
void Widen(double& low, double& high) {
  if (high > low) return;
  const double half = low != 0.0 ? std::fabs(low) * 0.5 : 1.0;
  low -= half;
  high += half;
}

}  // namespace

int BuildDistributionChart(void* window, int slot, int outputType) {
  if (!OpenOutputChart(window, slot, outputType)) return 1;
  DistributionRecordView record(SlotTable[slot]);
  const DistributionMembers members = ReadRecordMembers(record);
  const FamilyChoiceEntry& family = *members.family;

  // One range for every row, so that the curves share the horizontal axis.
  DisplayRange range{0.0, 0.0};
  bool first = true;
  for (const DistributionMember& member : members.members) {
    const DisplayRange own = DisplayRangeOf(family, member);
    range.lower = first ? own.lower : std::min(range.lower, own.lower);
    range.upper = first ? own.upper : std::max(range.upper, own.upper);
    first = false;
  }
  std::vector<Curve> curves;
  double low = 0.0;
  double high = 0.0;
  int pointCount = 0;
  int elementCount = 0;
  for (const DistributionMember& member : members.members) {
    curves.push_back(CurveOf(outputType, family, member, range));
    const Curve& curve = curves.back();
    for (double y : curve.y) {
      low = std::min(low, y);
      high = std::max(high, y);
    }
    pointCount +=
        curve.bars ? 2 * static_cast<int>(curve.x.size()) : static_cast<int>(curve.x.size());
    elementCount += curve.bars ? static_cast<int>(curve.x.size()) : 1;
  }

  const bool quantiles = outputType == kOutputQuantileChart;
  double xLow = quantiles ? 0.0 : range.lower;
  double xHigh = quantiles ? 1.0 : range.upper;
  if (quantiles) {
    low = range.lower;
    high = range.upper;
  }
  Widen(xLow, xHigh);
  Widen(low, high);
  SetAxisRange(1, xLow, xHigh, 'N');
  SetAxisRange(2, low, high, 'N');
  DeriveTickCounts();
  const std::string value = LoadResString(string_ids::kValueAxisTitle);
  const std::string probability = LoadResString(string_ids::kProbabilityAxisTitle);
  const std::string title = LoadResString(TitleOf(outputType, family.counting));
  SetChartTitles({title, quantiles ? probability : value, quantiles ? value : title,
                  FamilyNameText(family), std::string()});
  LayOutChartAxes(HorizontalLabels::kNumbers);

  ChartStreamBlocks streams(elementCount, pointCount);
  for (std::size_t m = 0; m < curves.size(); ++m) {
    const Curve& curve = curves[m];
    const double tag = members.members[m].row;
    if (curve.bars) {
      for (std::size_t i = 0; i < curve.x.size(); ++i) {
        streams.AddElement(2, element_kind::kStreamStick, 0);
        streams.AddPoint(curve.x[i], 0.0, tag);
        streams.AddPoint(curve.x[i], curve.y[i], tag);
      }
    } else {
      streams.AddElement(static_cast<int>(curve.x.size()), element_kind::kStreamLine, 0);
      for (std::size_t i = 0; i < curve.x.size(); ++i)
        streams.AddPoint(curve.x[i], curve.y[i], tag);
    }
  }
  HandOverOutputChart(window, slot, outputType, kDistributionChartKind, streams);
  return 1;
}
