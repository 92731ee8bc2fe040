/*
 * Holds the one builder state that the whole library shares, created on first use, and wraps the
 * library's current ChartSpec afresh on every call.
 */
#include "chart/chart_state.h"

#include "chart/tick_labels.h"
#include "plugin/library_state.h"

ChartBuilderState& ChartBuilder() {
  static ChartBuilderState state;
  return state;
}

void ResetChartBuilder() {
  ChartBuilder() = ChartBuilderState();
  LabelSettings() = TickLabelSettings();
}

ChartSpecView CurrentChart() {
  return ChartSpecView(Library().currentChart);
}

void SetChartStreams(void* headers, int elementCount, void* points, int pointCount) {
  ChartStreams& streams = ChartBuilder().streams;
  streams.headers = headers;
  // A null stream counts as empty, whatever count the caller passed.
  streams.elementCount = headers != nullptr ? elementCount : 0;
  streams.points = points;
  streams.pointCount = points != nullptr ? pointCount : 0;
}
