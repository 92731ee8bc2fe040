// Placement: every offset is a distance from the axis line in text heights, measured away from
// the plot (labels and titles never land inside it); the tables keep the sign conventions of
// the chart layout, of which only the magnitude places a text here. Labels sit at their ticks;
// a horizontal axis's title is centred below (or above) its labels, a vertical axis's title
// beyond the widest label. In the alternative layout the offsets are turned by the label angle.
#include "chart/axis_layout.h"

#include <cmath>
#include <string>

#include "chart/chart_constants.h"
#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "chart/element_kinds.h"
#include "chart/tick_labels.h"
#include "common/resource_strings.h"
#include "resources/string_ids.h"
#include "stats/safe_math.h"

namespace {

namespace layout = chart_spec_layout;
using namespace chart_constants;

constexpr int kLabelCapacity = 16;
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

struct SideOffsets {
  double labels;
  double title;
  double second;  // second line of the title
};

SideOffsets OffsetsOf(int side, const ChartSpecView& description) {
  const bool alternative = description.layoutMode() != 0;
  const bool alternativeOne = description.layoutMode() == 1;
  switch (side) {
    case 0:
      return {-1.0, -3.5, alternativeOne ? -2.0 : -5.0};
    case 1:
      return alternative ? SideOffsets{3.0, 3.5, 7.5} : SideOffsets{-1.0, 1.5, -1.0};
    case 2: {
      int angle = description.labelAngle();
      bool turned = alternativeOne && angle >= 136 && angle <= 315;
      return {turned ? 1.0 : -1.0, 1.5, turned ? 1.0 : -1.0};
    }
    case 3:
      return alternative ? SideOffsets{3.0, -3.5, 4.0} : SideOffsets{1.0, -3.5, 5.0};
    case 4:
      return alternativeOne ? SideOffsets{1.0, 2.5, 2.0} : SideOffsets{1.0, 1.5, 1.0};
    default:
      return {1.0, 1.5, kSide5Offset};
  }
}

struct AxisStyle {
  int style;
  bool automatic;
  int second;
};

AxisStyle ParseStyle(int style) {
  if (style == chart_axis::kAutomaticAxisStyle) return {1, true, 0};
  if (style < 0) return {0, false, -style};
  return {style, false, 0};
}

int FontSizeOf(int a) {
  ChartSpecView description = CurrentChart();
  int size = description.valid() ? description.axisFontSize(a).get() : 0;
  return size > 0 ? size : kDefaultFontSize;
}

std::string LabelOfTick(const ChartSpecView& description, int a, double tick, char unit) {
  char buffer[kLabelCapacity];
  if (description.logScale(a) != 0) {
    FormatTickLabel(buffer, SafePow(10.0, tick), kLabelCapacity);
  } else if (IsTimeUnit(unit)) {
    FormatTimeLabel(buffer, tick, unit, kLabelCapacity);
  } else {
    if (std::fabs(tick) < kZeroSnap &&
        std::fabs(tick) < std::fabs(description.axisLength(a)) * kZeroSnapRelative) {
      tick = 0.0;
    }
    FormatTickLabel(buffer, tick, kLabelCapacity);
  }
  return buffer;
}

// A text at `along` on the axis and `across` text heights from the axis line.
struct Placement {
  bool vertical;
  double base;       // the axis line: 0 or 1 across the plot
  double direction;  // away from the plot: -1 or +1
  double hAlong;
  double hAcross;
  bool slanted;
  double sine;
  double cosine;

  void Add(const std::string& text, int kind, double along, double across, double extra) const {
    double distance = std::fabs(across);
    double shift = 0.0;
    if (slanted) {
      shift = distance * sine * hAlong;
      distance *= cosine;
    }
    double outward = base + direction * (distance * hAcross + extra);
    if (vertical) {
      AddText(text, kind, outward, along + shift, 0.0);
    } else {
      AddText(text, kind, along + shift, outward, 0.0);
    }
  }
};

}  // namespace

double TextHeightX(int a) {
  return FontSizeOf(a) * kTextHeightScaleX;
}

double TextHeightY(int a) {
  return FontSizeOf(a) * kTextHeightScaleY;
}

double RelativeAxisPosition(int a, double value) {
  ChartSpecView description = CurrentChart();
  if (!description.valid()) return 0.0;
  double length = description.axisLength(a);
  if (length == 0.0 || !std::isfinite(length)) return 0.5;
  return (value - description.axisMin(a)) / length;
}

void LayoutAxis(int position, int style, int numericLabels) {
  ChartSpecView description = CurrentChart();
  ChartBuilderState& builder = ChartBuilder();
  if (!description.valid() || !builder.open || position < 1 || position > 13) return;
  const AxisStyle axisStyle = ParseStyle(style);
  builder.lastAxisStyle = axisStyle.style;
  builder.lastAxisStyleAutomatic = axisStyle.automatic;
  builder.lastAxisStyleSecond = axisStyle.second;

  char unit = 0;
  bool fourthUnit = false;
  if (position == 4 && description.chartStateWord(0) != 0) {
    fourthUnit = true;
    unit = description.axisUnit(3);
    position = description.labelSlot(4, layout::kLabelAxisId) == 0 ? 5 : 12;
  }
  const int side = (position - 1) % 6;
  const int axis = position == 13 ? 3 : (position - 1) % 3 + 1;
  const int a = axis - 1;
  if (!fourthUnit) unit = description.axisUnit(a);

  Placement place;
  place.vertical = axis == 2;
  place.base = side >= 3 ? 1.0 : 0.0;
  place.direction = side >= 3 ? 1.0 : -1.0;
  place.hAlong = place.vertical ? TextHeightY(a) : TextHeightX(a);
  place.hAcross = place.vertical ? TextHeightX(a) : TextHeightY(a);
  place.slanted = description.layoutMode() != 0;
  double angle = description.labelAngle() * kDegreesToRadians;
  place.sine = std::sin(angle);
  place.cosine = std::cos(angle);
  const SideOffsets offsets = OffsetsOf(side, description);

  // Tick labels.
  double widest = 0.0;
  if (numericLabels == 1) {
    const int labelKind = axis == 1   ? element_kind::kAxisLabels1
                          : axis == 2 ? element_kind::kAxisLabels2
                                      : element_kind::kAxisLabels3;
    int count = static_cast<int>(description.tickCount(a));
    if (count > layout::kMaxTicks) count = layout::kMaxTicks;
    const double divisor = description.logScale(a) != 0 ? 1.0 : description.axisDivisor(a).get();
    for (int i = 0; i < count; ++i) {
      double tick = description.ticks(a, i);
      std::string text = LabelOfTick(description, a, tick, unit);
      double value = divisor != 0.0 ? tick * divisor : tick;
      place.Add(text, labelKind, RelativeAxisPosition(a, value), offsets.labels, 0.0);
      double width = static_cast<double>(text.size()) * kCharWidth * TextHeightX(a);
      if (width > widest) widest = width;
    }
  }

  // The title, beyond the widest label on a vertical axis.
  const std::string& title = axis == 1   ? builder.axisTitle1
                             : axis == 2 ? builder.axisTitle2
                                         : builder.axisTitle3;
  const int titleKind = axis == 1   ? element_kind::kAxisTitle1
                        : axis == 2 ? element_kind::kAxisTitle2
                                    : element_kind::kAxisTitle3;
  const double beyondLabels = place.vertical && numericLabels == 1
                                  ? std::fabs(offsets.labels) * place.hAcross + widest
                                  : 0.0;
  std::string::size_type lineBreak = title.find('\n');
  place.Add(title.substr(0, lineBreak), titleKind, 0.5, offsets.title, beyondLabels);
  if (lineBreak != std::string::npos) {
    place.Add(title.substr(lineBreak + 1), titleKind, 0.5, offsets.second, beyondLabels);
  }

  // The divisor note beside the axis.
  const double divisor = description.axisDivisor(a);
  if (divisor != 1.0 && divisor != 0.0 && description.logScale(a) == 0) {
    std::string note = "(X " + TickLabelText(divisor, kLabelCapacity) +
                       LoadResString(string_ids::kDivisorNoteClose);
    const int noteKind = fourthUnit  ? element_kind::kDivisorNote4
                         : axis == 1 ? element_kind::kDivisorNote1
                         : axis == 2 ? element_kind::kDivisorNote2
                                     : element_kind::kDivisorNote3;
    if (place.vertical) {
      // Above the end of the axis, level with the labels.
      double x = place.base + place.direction * std::fabs(offsets.labels) * place.hAcross;
      AddText(note, noteKind, x, 1.0 + TextHeightY(a), 0.0);
    } else {
      place.Add(note, noteKind, 1.0, offsets.title, 0.0);
    }
  }
}
