/*
 * Turns texts for the open chart into entries of the builder's working lists, and writes text
 * lines and axis label descriptors straight into the current ChartSpec. Plain, series and title
 * texts all end in AddSeriesText, which gathers texts of one kind as points of one element; styled
 * texts bypass it. Adding to the lists needs an open chart, while SetTextLine and SetAxisLabels
 * need only a valid current ChartSpec.
 */
#include "chart/chart_texts.h"

#include <cstring>

#include "chart/chart_constants.h"
#include "chart/chart_state.h"
#include "chart/element_kinds.h"
#include "common/blocks.h"

namespace {

namespace layout = chart_spec_layout;
using namespace chart_constants;

// Words not set here stay 0, so a text names series 0 unless AddSeriesText fills in kPointSeries.
PointEntry TextPoint(const std::string& text, double x, double y, double z) {
  PointEntry point = {};
  point.words[0] = ToFixedPoint(x);
  point.words[1] = ToFixedPoint(y);
  point.words[2] = ToFixedPoint(z);
  // The string block holds 80 characters per text; the length never claims more.
  std::size_t length = text.size() < layout::kStringBytes ? text.size() : layout::kStringBytes;
  point.words[kPointLength] = static_cast<std::int32_t>(length);
  return point;
}

// Looks only at the first loadedElementCount elements, so an element added since loading does not
// block further texts of its kind. The count is kept apart from the list, hence the cap at the
// list's size.
bool LoadedElementHasKind(const ChartBuilderState& builder, int kind) {
  int loaded = builder.loadedElementCount;
  if (loaded > static_cast<int>(builder.lists.elements.size())) {
    loaded = static_cast<int>(builder.lists.elements.size());
  }
  for (int e = 0; e < loaded; ++e) {
    if (builder.lists.elements[static_cast<std::size_t>(e)].words[kElementKind] == kind) {
      return true;
    }
  }
  return false;
}

// Four bytes of the ChartSpec as one word, every byte taken as signed.
std::int32_t SignedBytesWord(const ChartSpecView& description, std::uint32_t offset) {
  long long word = 0;
  for (int b = 3; b >= 0; --b) {
    // A negative byte borrows from the bytes above it: FF 01 00 00, lowest first, gives 256 - 1 =
    // 255, not 511. Four bytes of -128 fall below the int range, so the sum needs the wider type.
    word = word * 256 +
           static_cast<signed char>(description.Char(offset + static_cast<std::uint32_t>(b)));
  }
  return static_cast<std::int32_t>(word);
}

}  // namespace

void AddText(const std::string& text, int kind, double x, double y, double z) {
  AddSeriesText(text, kind, x, y, z, 0);
}

void AddSeriesText(const std::string& text, int kind, double x, double y, double z, int series) {
  ChartBuilderState& builder = ChartBuilder();
  if (text.empty() || !builder.open) return;
  // The text loaded with an existing chart wins; adding ours would put a second point into the
  // same element.
  if (builder.loadedFromExisting && IsDrawingKind(kind) && LoadedElementHasKind(builder, kind)) {
    return;
  }
  PointEntry point = TextPoint(text, x, y, z);
  point.words[kPointSeries] = series;
  int element = builder.lists.FindKind(kind);
  if (element >= 0) {
    builder.lists.AddPoint(element, point, text);
    return;
  }
  ElementEntry entry = {};
  entry.words[kElementKind] = kind;
  builder.lists.AddElement(entry, point, text);
}

void AddStyledText(const std::string& text, double x, double y, double z, int style1, int style2,
                   int style3, int colour, int role) {
  ChartBuilderState& builder = ChartBuilder();
  ChartSpecView description = CurrentChart();
  if (text.empty() || !builder.open || !description.valid()) return;
  // On a chart loaded with elements, only texts in the default colour are added.
  if (builder.loadedFromExisting && colour != kDefaultColourMarker) return;
  ElementEntry entry = {};
  entry.words[kElementKind] = element_kind::kStyledText;
  entry.words[2] = style1;
  entry.words[3] = style2;
  entry.words[4] = style3;
  entry.words[5] = colour == kDefaultColourMarker ? builder.defaultColour : colour;
  entry.words[6] = role;
  for (int w = 0; w < 4; ++w) {
    entry.words[7 + w] =
        SignedBytesWord(description, layout::kStyledTextWords + 4u * static_cast<std::uint32_t>(w));
  }
  // No FindKind here: style, colour and role belong to the element, so styled texts cannot share
  // one.
  builder.lists.AddElement(entry, TextPoint(text, x, y, z), text);
}

void PlaceTitleLines() {
  ChartBuilderState& builder = ChartBuilder();
  ChartSpecView description = CurrentChart();
  if (!description.valid()) return;
  if (builder.chartTitle.empty() && builder.chartSubtitle.empty()) return;
  double b = description.Int(layout::kTitleRaiseLines) * kTextHeightUnit;
  if (description.Int(layout::kAxisLineSwitch) == -1) {
    b += description.Int(layout::kTitleRaiseExtra) * kTextHeightUnit;
  }
  const double g = description.Int(layout::kLineGap) * kLineGapUnit;
  const bool second = !builder.chartSubtitle.empty();
  if (description.layoutMode() == 0) {
    // With a subtitle the title moves up by g * kLineStep, and the subtitle is placed relative to
    // that raised line. An empty title is dropped by AddText, but the subtitle keeps its place.
    double y = b + kTitleY + (second ? g * kLineStep : 0.0);
    AddText(builder.chartTitle, element_kind::kTitle, kPlotCentre, y, 0.0);
    AddText(builder.chartSubtitle, element_kind::kSubtitle, kPlotCentre, y + g * kSubtitleStep,
            0.0);
  } else {
    // In the other layout modes z carries the line spacing, and both lines share one y; the raise
    // b goes into both coordinates.
    double z = b + kTitleZAlternative + (second ? g * kLineStep : 0.0);
    double y = b + kPlotTop;
    AddText(builder.chartTitle, element_kind::kTitle, kPlotCentre, y, z);
    AddText(builder.chartSubtitle, element_kind::kSubtitle, kPlotCentre, y, z + g * kSubtitleStep);
  }
}

void SetTextLine(const std::string& text, int line) {
  ChartSpecView description = CurrentChart();
  if (!description.valid() || line < 1 || line > layout::kTextLines) return;
  LockedBlock<char> lines(description.textLineBlock());
  LockedBlock<std::int32_t> lengths(description.textLineLengths());
  if (!lines || !lengths || lines.count() < layout::kTextLineBlockBytes ||
      lengths.count() < static_cast<std::size_t>(layout::kTextLines)) {
    return;
  }
  std::size_t length = text.size() < layout::kTextLineWidth ? text.size() : layout::kTextLineWidth;
  std::memcpy(lines.get() + static_cast<std::size_t>(line - 1) * layout::kTextLineWidth,
              text.data(), length);
  lengths[static_cast<std::size_t>(line - 1)] = static_cast<std::int32_t>(length);
}

void SetAxisLabels(int axis, int formatCode, int intervalCount, int option) {
  ChartSpecView description = CurrentChart();
  if (!description.valid() || axis < 1 || axis > layout::kAxisCount) return;
  description.labelSlot(axis, layout::kLabelInUse) = 1;
  description.labelSlot(axis, layout::kLabelFormat) = formatCode;
  description.labelSlot(axis, layout::kLabelIntervals) = intervalCount;
  description.labelSlot(axis, layout::kLabelOption) = option;
  // Axes 1 to 3 keep whatever their kLabelAxisId slot already holds.
  if (axis == 4) description.labelSlot(axis, layout::kLabelAxisId) = 4;
}
