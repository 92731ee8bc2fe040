#include "chart/begin_chart.h"

#include <cstring>

#include "chart/chart_constants.h"
#include "chart/chart_state.h"
#include "chart/layout_exchange.h"
#include "common/blocks.h"
#include "common/messages.h"
#include "plugin/host_objects.h"
#include "plugin/host_services.h"
#include "plugin/library_state.h"
#include "resources/string_ids.h"

namespace {

namespace layout = chart_spec_layout;

// Replaces a block of the ChartSpec by a new one of `size` bytes; false when it cannot be had
// (the field is then 0).
bool ReplaceBlock(FieldRef<Handle> field, std::uint32_t size) {
  field = FreeBlockIfSet(field);
  field = AllocBlock(size);
  return field != 0;
}

// The stream words that every chart begins without.
void ClearStreamFields(ChartStreams& streams) {
  streams.valuesPerPoint = 3;
  streams.elementCount = 0;
  streams.pointCount = 0;
  streams.headers = nullptr;
  streams.points = nullptr;
  // SubmitChart's streamWord10, streamWord12, streamWord15, streamWord16 and extraWord30 start
  // every chart at 0; the other further words keep what was last set.
  streams.furtherWords[1] = 0;
  streams.furtherWords[3] = 0;
  streams.furtherWords[6] = 0;
  streams.furtherWords[7] = 0;
  streams.extraWords[4] = 0;
}

int NextChartNumber(HostMainView hostMain) {
  // A host that starts its numbers at 0 still never hands out 0, which means "no chart".
  int number = hostMain.nextChartNumber();
  if (number <= 0) number = 1;
  hostMain.nextChartNumber() = number + 1;
  return number;
}

}  // namespace

int BeginChart(int chartOption, int caseCount) {
  ChartSpecView description = CurrentChart();
  HostMainView hostMain(Library().hostMain);
  ChartBuilderState& builder = ChartBuilder();
  builder.open = false;
  builder.lists.Clear();
  if (!description.valid() || !hostMain.valid()) return 0;

  // The axes keep their scaling when the host asked for this chart again (its pending chart),
  // while the host's chart countdown runs and when a heading waits to be placed; otherwise the
  // caller's option decides.
  int keep = description.chartNumber() == hostMain.pendingChart() ? 1 : chartOption;
  hostMain.pendingChart() = -1;
  if (hostMain.chartCountdown() > 0) {
    hostMain.chartCountdown() = hostMain.chartCountdown() - 1;
    keep = 1;
  }
  if (!builder.headingText.empty()) keep = 1;

  // A new chart number; the chart that the ChartSpec showed before is discarded with the host.
  if (description.chartNumber() != 0) DiscardChart(description.chartNumber());
  description.chartNumber() = NextChartNumber(hostMain);
  description.caseCount() = caseCount;

  // The layout: a ChartSpec without a chart yet reads the host's current one first; the layout
  // is handed to the host in either case.
  if (description.elementBlock() == 0) PullChartLayout();
  PushChartLayout();

  // Empty working lists and fresh text-line blocks; without the blocks there is no chart.
  ClearStreamFields(builder.streams);
  if (!ReplaceBlock(description.textLineBlock(), layout::kTextLineBlockBytes) ||
      !ReplaceBlock(description.textLineLengths(), layout::kTextLineLengthBytes)) {
    description.textLineBlock() = FreeBlockIfSet(description.textLineBlock());
    description.textLineLengths() = FreeBlockIfSet(description.textLineLengths());
    ShowMessage(string_ids::kChartOutOfMemory);
    return 0;
  }
  builder.open = true;

  // A chart that the ChartSpec already holds keeps its drawing elements; its texts are written
  // anew.
  builder.loadedElementCount = 0;
  builder.loadedFromExisting = description.elementBlock() != 0;
  if (builder.loadedFromExisting) LoadExistingElements();

  ResetChart(keep);
  return description.chartNumber();
}

void ResetChart(int keepAxes) {
  ChartSpecView description = CurrentChart();
  if (!description.valid()) return;
  ChartBuilderState& builder = ChartBuilder();
  LockedBlock<char> lines(description.textLineBlock());
  LockedBlock<std::int32_t> lengths(description.textLineLengths());

  for (int a = 0; a < 3; ++a) {
    description.requestedRange(a, 0) = 0.1;
    description.requestedRange(a, 1) = 0.1;
  }
  for (int i = 0; i < layout::kTickCountWords; ++i) description.tickCountWord(i) = 0;
  for (int k = 1; k <= 3; ++k) {
    for (int field = 0; field < 5; ++field) description.labelSlot(k, field) = 0;
    description.labelSlot(k, layout::kLabelAxisId) = k;
  }
  description.labelSlot(4, layout::kLabelAxisId) = 0;
  if (lines && lines.count() >= layout::kTextLineBlockBytes) {
    std::memset(lines.get(), ' ', layout::kTextLineBlockBytes);
  }
  if (lengths && lengths.count() >= static_cast<std::size_t>(layout::kTextLines)) {
    for (int line = 0; line < layout::kTextLines; ++line) lengths[line] = 0;
  }
  builder.chartTitle.clear();
  builder.chartSubtitle.clear();
  builder.axisTitle1.clear();
  builder.axisTitle2.clear();
  builder.axisTitle3.clear();
  builder.spareTitle.clear();
  for (int i = 0; i < 3; ++i) description.chartStateWord(i) = 0;
  if (!builder.loadedFromExisting) {
    for (int i = 0; i < 3; ++i) description.Int(layout::kLayoutWordD58 + 4u * i) = 0;
    builder.headingText.clear();
    for (int a = 0; a < layout::kAxisCount; ++a) description.axisLocked(a) = 0;
  }
  if (keepAxes == 0) {
    for (int a = 0; a < layout::kAxisCount; ++a) {
      if (description.axisLocked(a) != 0) continue;
      description.axisSet(a) = 0;
      description.axisMin(a) = 0.0;
      description.axisLength(a) = 1.0;
      description.logScale(a) = 0;
      description.autoScale(a) = 1;
    }
  }
  description.elementCount() = 0;
  description.stringCount() = 0;
  description.pointCount() = 0;
  description.Int(layout::kLayoutWordD64) = 0;
  description.chartStateWord(3) = 0;
  // Frame styles 2 and 3 are drawn as 0 and 1.
  int style = description.frameStyle();
  description.frameStyle() = style == 1 || style == 3 ? 1 : 0;
}

int LoadExistingElements() {
  ChartSpecView description = CurrentChart();
  ChartBuilderState& builder = ChartBuilder();
  builder.loadedElementCount = 0;
  if (!description.valid()) return 1;
  LockedBlock<std::int32_t> elements(description.elementBlock());
  LockedBlock<double> points(description.pointBlock());
  LockedBlock<char> strings(description.stringBlock());
  if (!elements) return 1;

  // Counts as the blocks really hold them: a count beyond a block's size is not followed.
  const std::size_t elementWords = layout::kElementBytes / 4;
  const std::size_t pointValues = layout::kPointBytes / 8;
  std::size_t elementCount = elements.count() / elementWords;
  if (description.elementCount() >= 0 &&
      static_cast<std::size_t>(description.elementCount()) < elementCount) {
    elementCount = static_cast<std::size_t>(description.elementCount());
  }
  const std::size_t pointCapacity = points ? points.count() / pointValues : 0;
  const std::size_t stringCapacity = strings ? strings.count() / layout::kStringBytes : 0;

  std::size_t drawingElements = 0;
  std::size_t drawingPoints = 0;
  for (std::size_t e = 0; e < elementCount; ++e) {
    const std::int32_t* entry = elements.get() + e * elementWords;
    if (IsDrawingKind(entry[kElementKind]) && entry[kElementPointCount] > 0) {
      ++drawingElements;
      drawingPoints += static_cast<std::size_t>(entry[kElementPointCount]);
    }
  }
  WorkingLists& lists = builder.lists;
  lists.elements.reserve(drawingElements);
  if (drawingPoints < pointCapacity) {
    lists.points.reserve(drawingPoints);
    lists.strings.reserve(drawingPoints);
  }

  std::size_t point = 0;  // running point position, also the running string position
  for (std::size_t e = 0; e < elementCount; ++e) {
    const std::int32_t* entry = elements.get() + e * elementWords;
    std::size_t count = entry[kElementPointCount] > 0 ? entry[kElementPointCount] : 0;
    if (!IsDrawingKind(entry[kElementKind])) {
      point += count;
      continue;
    }
    if (point + count > pointCapacity) break;  // the point block ends here
    ElementEntry element;
    std::memcpy(element.words, entry, sizeof element.words);
    lists.elements.push_back(element);
    for (std::size_t p = 0; p < count; ++p, ++point) {
      const double* values = points.get() + point * pointValues;
      PointEntry entryPoint;
      for (int i = 0; i < 3; ++i) entryPoint.words[i] = ToFixedPoint(values[i]);
      for (int i = 3; i < 8; ++i) entryPoint.words[i] = static_cast<std::int32_t>(values[i]);
      int length = static_cast<int>(values[kPointLength] + chart_constants::kRoundingOffset);
      if (length < 0) length = 0;
      if (length > static_cast<int>(layout::kStringBytes)) length = layout::kStringBytes;
      std::string text;
      if (point < stringCapacity) {
        text.assign(strings.get() + point * layout::kStringBytes, static_cast<std::size_t>(length));
      }
      entryPoint.words[kPointLength] = static_cast<std::int32_t>(text.size());
      lists.points.push_back(entryPoint);
      lists.strings.push_back(text);
    }
    ++builder.loadedElementCount;
  }
  return 1;
}
