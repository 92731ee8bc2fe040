#include "modules/distribution/distribution_curves.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Points of a continuous curve, and the most whole numbers drawn one by one (as spikes or
// steps).
constexpr int kCurvePoints = 241;
constexpr int kMostDrawnWholeNumbers = 120;
// The quantile chart's probabilities run between these ends.
constexpr double kLowestProbability = 0.001;
constexpr double kHighestProbability = 0.999;
// The hazard chart stops where the survival falls below this: beyond, the ratio of two
// vanishing numbers tells the reader nothing.
constexpr double kLowestHazardSurvival = 0.01;

void Add(Curve& curve, double x, double y) {
  curve.x.push_back(x);
  curve.y.push_back(y);
}

bool DrawnOneByOne(const FamilyChoiceEntry& family, DisplayRange range) {
  return family.counting && range.upper - range.lower <= kMostDrawnWholeNumbers;
}

// The abscissae of a curve: every whole number when there are few, else evenly spaced points
// (whole numbers for a counting family).
std::vector<double> Abscissae(const FamilyChoiceEntry& family, DisplayRange range) {
  if (DrawnOneByOne(family, range)) {
    std::vector<double> points;
    for (double k = std::ceil(range.lower); k <= range.upper; k += 1.0) points.push_back(k);
    return points;
  }
  return TablePoints(family, range, kCurvePoints);
}

Curve QuantileCurve(const FamilyChoiceEntry& family, const DistributionMember& member) {
  Curve curve;
  double previous = 0.0;
  for (int i = 0; i < kCurvePoints; ++i) {
    const double p =
        kLowestProbability + (kHighestProbability - kLowestProbability) * i / (kCurvePoints - 1);
    const double q = QuantileAt(family, member, p);
    if (IsMarker(q)) continue;
    // A counting family's quantile function is a step function.
    if (family.counting && !curve.x.empty() && q != previous) Add(curve, p, previous);
    Add(curve, p, q);
    previous = q;
  }
  return curve;
}

Curve CurveOver(CurveFunction function, const FamilyChoiceEntry& family,
                const DistributionMember& member, DisplayRange range) {
  Curve curve;
  const bool oneByOne = DrawnOneByOne(family, range);
  curve.spikes = function == CurveFunction::kDensity && oneByOne;
  double previous = 0.0;
  bool first = true;
  for (double x : Abscissae(family, range)) {
    std::optional<double> y;
    switch (function) {
      case CurveFunction::kDensity:
        y = DensityAt(family, member, x);
        break;
      case CurveFunction::kCdf:
        y = CdfAt(family, member, x);
        break;
      case CurveFunction::kSurvival:
        y = SurvivalAt(family, member, x);
        break;
      default:
        if (SurvivalAt(family, member, x) < kLowestHazardSurvival) break;
        y = HazardAt(family, member, x);
        break;
    }
    if (!y.has_value() || IsMarker(*y)) continue;
    // A step function keeps its value up to the next whole number.
    if (oneByOne && function != CurveFunction::kDensity && !first) Add(curve, x, previous);
    Add(curve, x, *y);
    previous = *y;
    first = false;
  }
  return curve;
}

}  // namespace

double SpikeOffset(int m, int count) {
  if (count < 2) return 0.0;
  return kSpikeSpread * (static_cast<double>(m) / (count - 1) - 0.5);
}

ChartCurves CurvesOf(const DistributionResults& results, CurveFunction function) {
  ChartCurves chart;
  if (results.family == nullptr || results.members.empty()) return chart;
  const FamilyChoiceEntry& family = *results.family;
  const DisplayRange range = CommonRange(results);
  const int count = static_cast<int>(results.members.size());
  double low = 0.0;
  double high = 0.0;
  for (int m = 0; m < count; ++m) {
    const DistributionMember& member = results.members[static_cast<std::size_t>(m)].member;
    Curve curve = function == CurveFunction::kQuantile ? QuantileCurve(family, member)
                                                       : CurveOver(function, family, member, range);
    curve.row = member.row;
    if (curve.spikes) {
      const double offset = SpikeOffset(m, count);
      for (double& x : curve.x) x += offset;
    }
    for (double y : curve.y) {
      low = std::min(low, y);
      high = std::max(high, y);
    }
    chart.curves.push_back(std::move(curve));
  }
  if (function == CurveFunction::kQuantile) {
    chart.horizontal = {0.0, 1.0};
    chart.vertical = range;
    return chart;
  }
  const bool spikes = !chart.curves.empty() && chart.curves.front().spikes;
  const double reach = spikes ? -SpikeOffset(0, count) : 0.0;
  chart.horizontal = {range.lower - reach, range.upper + reach};
  chart.vertical = {low, high};
  return chart;
}
