// The means chart of one factor (output 8): a bar at each level's mean, and the items nested
// in each level (the levels of the next factor, or the observations of the innermost factor when
// there is a residual source) as points with sticks from their value to the level's mean.
#include <string>
#include <vector>

#include "chart/axis_layout.h"
#include "chart/chart_builder.h"
#include "chart/chart_constants.h"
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

// Fractions of a level's slot: the bar spans kBarStart to kBarEnd, the items nested in the
// level are spread over kSpreadWidth ending at kBarEnd.
constexpr double kBarStart = 0.1;
constexpr double kBarEnd = 0.9;
constexpr double kSpreadWidth = 0.8;
// Text heights between a group's separator and its enclosing level's label.
constexpr double kParentLabelInset = 0.4;
// Rows of enclosing levels' labels from the top of the plot down.
constexpr int kParentLabelRows = 2;

// One point of the inner content: its level of the chart's factor, its value and the mean it
// is drawn against.
struct InnerItem {
  int level;
  double value;
  double reference;
};

// The levels of factor f+1, each under its parent level of factor f.
std::vector<InnerItem> InnerLevels(const NestedResults& results, const LevelLayout& levels, int f) {
  std::vector<InnerItem> items;
  const int parentFirst = levels.offset[f];
  const int first = levels.offset[f + 1];
  for (int u = 0; u < levels.total[f + 1]; ++u) {
    const int parent = results.levelParents[static_cast<std::size_t>(first + u)];
    items.push_back({parent - parentFirst, results.levelMeans[static_cast<std::size_t>(first + u)],
                     results.levelMeans[static_cast<std::size_t>(parent)]});
  }
  return items;
}

// The used cases in sorted order, each under its level of the innermost factor f.
std::vector<InnerItem> Observations(const NestedRecordView& record, const NestedResults& results,
                                    const LevelLayout& levels, int f) {
  std::vector<InnerItem> items;
  const std::size_t n = static_cast<std::size_t>(record.caseCount());
  LockedBlock<std::int32_t> order(record.sortOrder());
  LockedBlock<std::int32_t> included(record.includedCases());
  LockedBlock<double> response(record.responseColumn().data());
  if (!order || !included || !response || order.count() < n || included.count() < n ||
      response.count() < n) {
    return items;
  }
  const int first = levels.offset[f];
  int level = 0;
  double counted = 0;
  for (std::size_t i = 0; i < n && level < levels.total[f]; ++i) {
    const std::int32_t c = order[i];
    if (c < 0 || static_cast<std::size_t>(c) >= n || included[c] == 0) continue;
    const std::size_t t = static_cast<std::size_t>(first + level);
    items.push_back({level, response[c], results.levelMeans[t]});
    if (++counted >= results.wideLevelCounts[t]) {
      ++level;
      counted = 0;
    }
  }
  return items;
}

// x positions of the items: the k items of a level spread over kSpreadWidth ending at kBarEnd,
// a single item at the middle of its slot.
std::vector<double> SpreadPositions(const std::vector<InnerItem>& items, int levelCount) {
  std::vector<int> perLevel(static_cast<std::size_t>(levelCount), 0);
  for (const InnerItem& item : items) ++perLevel[static_cast<std::size_t>(item.level)];
  std::vector<double> x;
  x.reserve(items.size());
  std::vector<int> seen(static_cast<std::size_t>(levelCount), 0);
  for (const InnerItem& item : items) {
    const int k = perLevel[static_cast<std::size_t>(item.level)];
    const int j = seen[static_cast<std::size_t>(item.level)]++;
    x.push_back(k < 2 ? item.level + 0.5
                      : item.level + kBarEnd - (k - 1 - j) * (kSpreadWidth / (k - 1)));
  }
  return x;
}

// The levels of factor f > 0 by their enclosing level: runs of neighbouring slots with one
// parent, from the first slot of a run to one past its last.
struct ParentGroup {
  int first;
  int end;
  int parent;  // position among all levels
};

std::vector<ParentGroup> ParentGroups(const NestedResults& results, const LevelLayout& levels,
                                      int f) {
  std::vector<ParentGroup> groups;
  if (f == 0) return groups;
  for (int t = 0; t < levels.total[f]; ++t) {
    const int parent = results.levelParents[static_cast<std::size_t>(levels.offset[f] + t)];
    if (groups.empty() || groups.back().parent != parent) groups.push_back({t, t, parent});
    groups.back().end = t + 1;
  }
  return groups;
}

// Each enclosing level's label at the top of the plot, just right of the separator where its
// levels begin: the bars of an inner factor say which level holds them. A label may run on over
// the narrower groups after its own; where it would overlap a label already written it takes the
// next row down, and where every row is taken it is left out, so that a crowded chart labels as
// many groups as fit, the first always.
void AddParentLabels(const NestedResults& results, const std::vector<ParentGroup>& groups) {
  const double hx = TextHeightX(0);
  const double hy = TextHeightY(0);
  const double gap = chart_constants::kCharWidth * hx;
  std::vector<double> rowEnds(kParentLabelRows, -1.0);
  for (const ParentGroup& group : groups) {
    const std::string label = LevelLabel(results, group.parent);
    const double left = RelativeAxisPosition(0, group.first) + kParentLabelInset * hx;
    const double right =
        left + static_cast<double>(label.size()) * chart_constants::kCharWidth * hx;
    // Past the plot's right edge only a chart's one label may run.
    if (right > 1.0 && &group != &groups.front()) continue;
    for (int row = 0; row < kParentLabelRows; ++row) {
      if (left < rowEnds[static_cast<std::size_t>(row)] + gap) continue;
      rowEnds[static_cast<std::size_t>(row)] = right;
      AddText(label, element_kind::kFreeText, left, 1.0 - row * kLabelStagger * hy, 0.0);
      break;
    }
  }
}

}  // namespace

int BuildMeansChart(void* window, int slot, int outputType) {
  if (!OpenOutputChart(window, slot, outputType)) return 1;
  NestedRecordView record(SlotTable[slot]);
  const NestedResults* results = SlotResults(slot);
  int f = ChartFactor(record.meansChartFactor(), record);
  if (results == nullptr || f >= static_cast<int>(results->levelTotals.size())) {
    HandOverChart(window, slot);
    return 1;
  }
  const LevelLayout levels = LayoutOfLevels(*results);
  const int L = levels.total[f];
  const int V = static_cast<int>(levels.total.size());

  // Axes: the levels' slots from 0 to L with ticks at both ends, the response's range.
  SetAxisSteps(1, 0.0, L, L > 0 ? L : 1, 0, 0);
  ColumnEntryView response = record.responseColumn();
  SetAxisRange(2, response.rangeLow(), response.rangeHigh(), 'N');
  DeriveTickCounts();
  SetChartTitles({LoadResString(string_ids::kMeansChartTitle),
                  LoadResString(string_ids::kLevelAxisTitle),
                  LoadResString(string_ids::kResponseAxisTitle), ColumnName(record.factorColumn(f)),
                  ColumnName(response)});

  // Level labels under the slots.
  std::vector<double> centres;
  for (int t = 0; t < L; ++t) centres.push_back(RelativeAxisPosition(0, t + 0.5));
  AddLevelLabels(LevelLabelsOf(*results, f), centres,
                 RelativeAxisPosition(0, 1.0) - RelativeAxisPosition(0, 0.0));
  const std::vector<ParentGroup> groups = ParentGroups(*results, levels, f);
  AddParentLabels(*results, groups);
  LayOutChartAxes(HorizontalLabels::kTexts);

  // The level means and the inner content.
  const std::vector<double> means(results->levelMeans.begin() + levels.offset[f],
                                  results->levelMeans.begin() + levels.offset[f] + L);
  std::vector<InnerItem> items;
  if (f + 1 < V) {
    items = InnerLevels(*results, levels, f);
  } else if (record.factorCount() < results->sourceCount) {
    items = Observations(record, *results, levels, f);
  }
  const int barCount = static_cast<int>(means.size());
  const int itemCount = static_cast<int>(items.size());
  const bool inner = itemCount > 0;
  // A separator between neighbouring groups of an inner factor's levels, across the plot.
  const int separators = groups.empty() ? 0 : static_cast<int>(groups.size()) - 1;
  ChartStreamBlocks streams(barCount + (inner ? itemCount + 1 : 0) + separators,
                            2 * barCount + (inner ? 3 * itemCount : 0) + 2 * separators);
  for (int t = 0; t < barCount; ++t) {
    streams.AddElement(2, element_kind::kStreamLine, 0);
    streams.AddPoint(t + kBarStart, means[t], -1.0);
    streams.AddPoint(t + kBarEnd, means[t], -1.0);
  }
  if (inner) {
    const std::vector<double> x = SpreadPositions(items, L);
    streams.AddElement(itemCount, element_kind::kStreamScatter, element_kind::kScatterFlag);
    for (int i = 0; i < itemCount; ++i) streams.AddPoint(x[i], items[i].value, -1.0);
    for (int i = 0; i < itemCount; ++i) {
      streams.AddElement(2, element_kind::kStreamStick, 0);
      streams.AddPoint(x[i], items[i].value, -1.0);
      streams.AddPoint(x[i], items[i].reference, -1.0);
    }
  }
  if (separators > 0) {
    ChartSpecView description = CurrentChart();
    const double bottom = description.axisMin(1);
    const double top = bottom + description.axisLength(1);
    for (std::size_t g = 1; g < groups.size(); ++g) {
      streams.AddElement(2, element_kind::kStreamStick, 0);
      streams.AddPoint(groups[g].first, bottom, -1.0);
      streams.AddPoint(groups[g].first, top, -1.0);
    }
  }
  HandOverOutputChart(window, slot, outputType, kMeansChartKind, streams);
  return 1;
}
