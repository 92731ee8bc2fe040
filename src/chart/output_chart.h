// The sequence every module's chart output follows: open the chart for the output, set its
// titles, label and lay out its axes, hand it over with the module's data streams.
#pragma once

#include <string>

#include "chart/stream_blocks.h"

// Begins the chart of an output on the current chart description and stores its number in the
// record's chartNumbers. When the instance has no valid results (statusCode not 0) the chart is
// handed over at once with the one text that says so. Returns false when the chart is finished
// already: it could not be begun, or it was handed over with that text.
bool OpenOutputChart(void* window, int slot, int outputType);

struct ChartTitles {
  std::string title;
  std::string horizontalAxis;
  std::string verticalAxis;
  std::string firstLine;  // text lines under the title
  std::string secondLine;
};
void SetChartTitles(const ChartTitles& titles);

// How the horizontal axis is labelled: numbers at its ticks, or texts the chart adds itself
// (level labels) with no numbers. The vertical axis always carries numbers.
enum class HorizontalLabels { kNumbers, kTexts };

// Labels both axes (numbers in the format their tick step asks for), places the title lines
// and lays out both axes in the automatic style. The axes must be scaled and their tick counts
// derived.
void LayOutChartAxes(HorizontalLabels horizontal);

// Hands the chart over: the chart kind word into the instance host for this output, the data
// streams to the host, and the host's note for the chart asked for.
void HandOverOutputChart(void* window, int slot, int outputType, int chartKind,
                         ChartStreamBlocks& streams);
