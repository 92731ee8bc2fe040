// Drawing a stored chart as SVG: the plot frame, the axes with their ticks and grid lines, the
// tick labels, titles and free texts of the element block at their relative positions, the
// text lines above the plot, and the module's data streams (scatter points, lines and sticks)
// in data coordinates mapped through the axes' minimum and length, each series in a colour and
// dash of its own, and legend entries with a sample of their series.
#pragma once

#include <string>

#include "host/chart_store.h"

namespace host {

// Size of the plot area in pixels. Relative chart coordinates 0..1 span it; a text height of
// font size s is s * kSvgPixelsPerFontUnit pixels, which matches the builder's text heights.
constexpr double kSvgPlotWidth = 600.0;
constexpr double kSvgPlotHeight = 360.0;
constexpr double kSvgPixelsPerFontUnit = 1.2;

// A complete SVG document. The picture is sized to hold every text; texts are UTF-8 (bytes
// that are not are shown as '?').
std::string RenderChartSvg(const StoredChart& chart);

}  // namespace host
