// Element kinds of a chart description, shared by the builder and the host that draws it.
#pragma once

namespace element_kind {

// Elements of the element block (texts and drawing elements of the builder).
constexpr int kStyledText = 0;
constexpr int kTitle = 1;
constexpr int kSubtitle = 2;
constexpr int kAxisTitle1 = 3;
constexpr int kAxisTitle2 = 4;
constexpr int kAxisTitle3 = 5;
constexpr int kAxisLabels1 = 6;
constexpr int kAxisLabels2 = 7;
constexpr int kAxisLabels3 = 8;
constexpr int kDivisorNote1 = 9;
constexpr int kDivisorNote2 = 10;
constexpr int kDivisorNote3 = 11;
constexpr int kDivisorNote4 = 15;
// One entry of a legend: its point's first attribute word names the series it describes.
constexpr int kLegendEntry = 14;
constexpr int kFreeText = 20;

// Elements of a module's data stream.
constexpr int kStreamScatter = 0;
constexpr int kStreamLine = 1;
constexpr int kStreamStick = 6;
constexpr int kScatterFlag = 1;
// The flag of a line or stick element names its data series: 0 for the chart's one plain
// series, 1 to kMostSeries for the series of a chart that tells several apart, each drawn in a
// colour and dash of its own and named by a legend entry of the same number.
constexpr int kPlainSeries = 0;
constexpr int kMostSeries = 8;

// Role of the heading text, a styled text above the plot.
constexpr int kHeadingRole = 4;

}  // namespace element_kind
