// The chart builder's library-wide state: the chart being built on the current ChartSpec, its
// working lists, title texts and the module's data streams. One chart is open at a time, from
// BeginChart to HandOverChart, on the host's user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "chart/chart_description.h"
#include "chart/working_lists.h"

// The module's own plotted data, handed to the host unchanged: a header stream of three ints
// per element (point count, element kind, flag) and a point stream of valuesPerPoint doubles
// per point. The module owns the memory and frees it after the hand-over.
struct ChartStreams {
  int valuesPerPoint = 3;
  int elementCount = 0;
  int pointCount = 0;
  void* headers = nullptr;
  void* points = nullptr;
  // Stream words of other modules' data streams (SubmitChart's streamWord9 to streamWord16)
  // and five further words (its extraWord26 to extraWord30).
  std::intptr_t furtherWords[8] = {};
  std::intptr_t extraWords[5] = {};
};

constexpr int kGatheredDoubles = 28;
constexpr int kGatheredInts = 20;

struct ChartBuilderState {
  bool open = false;  // between a successful BeginChart and HandOverChart
  WorkingLists lists;
  int loadedElementCount = 0;       // drawing elements loaded from the existing chart
  bool loadedFromExisting = false;  // the chart already held elements when it was begun
  int defaultColour = 0;            // replaces the colour marker -999 of styled texts

  // Title texts of the current chart.
  std::string chartTitle;
  std::string chartSubtitle;
  std::string axisTitle1;
  std::string axisTitle2;
  std::string axisTitle3;
  std::string headingText;  // kept through a reset of a chart loaded from an existing one
  std::string spareTitle;   // emptied by the reset; nothing places it

  ChartStreams streams;

  // The style of the last LayoutAxis, as read: style, automatic mark and second setting.
  int lastAxisStyle = 0;
  bool lastAxisStyleAutomatic = false;
  int lastAxisStyleSecond = 0;

  // What HandOverChart gathers for the host; kept here so that the addresses stay valid.
  double gatheredDoubles[kGatheredDoubles] = {};
  std::int32_t gatheredInts[kGatheredInts] = {};
};

ChartBuilderState& ChartBuilder();

// Returns the chart builder to the state of a freshly loaded library: no open chart, empty
// lists and titles, the default tick label settings.
void ResetChartBuilder();

// The ChartSpec that Render made current (invalid when there is none).
ChartSpecView CurrentChart();

// Sets the module's data streams for the next hand-over.
void SetChartStreams(void* headers, int elementCount, void* points, int pointCount);
