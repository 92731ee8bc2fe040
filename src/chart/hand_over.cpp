#include "chart/hand_over.h"

#include <cstring>

#include "chart/chart_constants.h"
#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "chart/element_kinds.h"
#include "common/blocks.h"
#include "common/messages.h"
#include "plugin/host_objects.h"
#include "plugin/host_services.h"
#include "plugin/library_state.h"
#include "resources/string_ids.h"

namespace {

namespace layout = chart_spec_layout;

// Where the heading goes above the plot: its y, and its z in the alternative layout.
constexpr double kHeadingY = 1.05;
constexpr double kHeadingZ = 1.05;

// Frees the three content blocks of the ChartSpec and allocates them for the lists' counts.
bool CommitBlocks(const ChartSpecView& description, const WorkingLists& lists) {
  description.elementCount() = static_cast<std::int32_t>(lists.elements.size());
  description.pointCount() = static_cast<std::int32_t>(lists.points.size());
  description.stringCount() = static_cast<std::int32_t>(lists.strings.size());
  description.elementBlock() = FreeBlockIfSet(description.elementBlock());
  description.pointBlock() = FreeBlockIfSet(description.pointBlock());
  description.stringBlock() = FreeBlockIfSet(description.stringBlock());
  description.elementBlock() = AllocBlock(lists.elements.size() * layout::kElementBytes);
  description.pointBlock() = AllocBlock(lists.points.size() * layout::kPointBytes);
  description.stringBlock() = AllocBlock(lists.strings.size() * layout::kStringBytes);
  if (description.elementBlock() != 0 && description.pointBlock() != 0 &&
      description.stringBlock() != 0)
    return true;
  description.elementBlock() = FreeBlockIfSet(description.elementBlock());
  description.pointBlock() = FreeBlockIfSet(description.pointBlock());
  description.stringBlock() = FreeBlockIfSet(description.stringBlock());
  description.elementCount() = 0;
  description.pointCount() = 0;
  description.stringCount() = 0;
  return false;
}

void CopyLists(const WorkingLists& lists, std::int32_t* elements, double* points, char* strings) {
  for (std::size_t e = 0; e < lists.elements.size(); ++e) {
    std::memcpy(elements + e * 11, lists.elements[e].words, layout::kElementBytes);
  }
  for (std::size_t p = 0; p < lists.points.size(); ++p) {
    const std::int32_t* words = lists.points[p].words;
    double* values = points + p * 8;
    for (int i = 0; i < 3; ++i) values[i] = FromFixedPoint(words[i]);
    for (int i = 3; i < 8; ++i) values[i] = words[i];
  }
  for (std::size_t s = 0; s < lists.strings.size(); ++s) {
    // Exactly 80 characters: longer texts are cut, shorter ones padded with blanks.
    char* slot = strings + s * layout::kStringBytes;
    std::memset(slot, ' ', layout::kStringBytes);
    const std::string& text = lists.strings[s];
    std::memcpy(slot, text.data(),
                text.size() < layout::kStringBytes ? text.size() : layout::kStringBytes);
  }
}

void Gather(const ChartSpecView& description, ChartBuilderState& builder) {
  double* d = builder.gatheredDoubles;
  int k = 0;
  for (int a = 0; a < layout::kAxisCount; ++a) {
    d[k++] = description.requestedRange(a, 0);
    d[k++] = description.requestedRange(a, 1);
  }
  for (int a = 0; a < layout::kAxisCount; ++a) {
    d[k++] = description.axisMin(a);
    d[k++] = description.axisLength(a);
  }
  for (int i = 0; i < layout::kChartValueCount; ++i) d[k++] = description.chartValue(i);

  std::int32_t* w = builder.gatheredInts;
  k = 0;
  for (int a = 0; a < layout::kAxisCount; ++a) w[k++] = description.logScale(a);
  for (int a = 0; a < layout::kAxisCount; ++a) w[k++] = description.axisLocked(a);
  w[k++] = description.Int(layout::kLayoutWordD58);
  w[k++] = description.Int(layout::kLayoutWordD58 + 4);
  for (int i = 0; i < 4; ++i) w[k++] = description.chartStateWord(i);
  w[k++] = description.Int(layout::kLayoutWordD64);
  for (int a = 0; a < layout::kAxisCount; ++a) w[k++] = description.axisUnit(a);
  w[k++] = description.frameStyle();
}

}  // namespace

void HandOverChart(void* window, int slot) {
  ChartSpecView description = CurrentChart();
  ChartBuilderState& builder = ChartBuilder();
  if (!builder.open || !description.valid()) {
    builder.open = false;
    builder.lists.Clear();
    return;
  }

  // The heading is a styled text of its own, placed once: the next chart starts without it.
  if (!builder.headingText.empty()) {
    AddStyledText(builder.headingText, chart_constants::kPlotCentre, kHeadingY, kHeadingZ,
                  description.Int(layout::kHeadingStyle1), description.Int(layout::kHeadingStyle2),
                  description.Int(layout::kHeadingStyle3), chart_constants::kDefaultColourMarker,
                  element_kind::kHeadingRole);
    builder.headingText.clear();
  }

  // The ChartSpec's element, point and string blocks are sized for the lists; when they
  // cannot be had, nothing is handed over.
  if (!CommitBlocks(description, builder.lists)) {
    builder.open = false;
    builder.lists.Clear();
    ShowMessage(string_ids::kChartOutOfMemory);
    return;
  }

  // The lists are copied into the blocks, the axis fields gathered and the chart submitted,
  // with the five blocks locked around the call.
  {
    LockedBlock<std::int32_t> elements(description.elementBlock());
    LockedBlock<double> points(description.pointBlock());
    LockedBlock<char> strings(description.stringBlock());
    LockedBlock<char> lines(description.textLineBlock());
    LockedBlock<std::int32_t> lengths(description.textLineLengths());
    if (elements && points && strings) {
      CopyLists(builder.lists, elements.get(), points.get(), strings.get());
      HostWindowView windowView(window);
      description.windowHandle() = windowView.valid() ? windowView.windowHandle().get() : 0u;
      Gather(description, builder);
      const ChartStreams& s = builder.streams;
      void* record = IsValidSlot(slot) ? SlotTable[slot] : nullptr;
      SubmitChart(description.windowHandle(), description.chartNumber(),
                  description.base() + layout::kTickCounts, s.headers, s.elementCount, s.points,
                  s.pointCount, s.valuesPerPoint, s.furtherWords[0], s.furtherWords[1],
                  s.furtherWords[2], s.furtherWords[3], s.furtherWords[4], s.furtherWords[5],
                  s.furtherWords[6], s.furtherWords[7], elements.get(), description.elementCount(),
                  points.get(), strings.get(), description.stringCount(), lines.get(),
                  lengths.get(), builder.gatheredDoubles, builder.gatheredInts, s.extraWords[0],
                  s.extraWords[1], s.extraWords[2], s.extraWords[3], s.extraWords[4],
                  description.caseCount(), slot, record);
    }
  }
  builder.open = false;
  builder.lists.Clear();
}
