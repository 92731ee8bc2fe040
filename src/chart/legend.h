// A legend below a chart's plot: one entry per data series, stacked under the horizontal axis's
// title, each naming the series (the flag of its stream elements) whose colour and dash the
// host draws beside the text.
#pragma once

#include <string>
#include <vector>

// Adds the entries as legend texts of series 1, 2, ... in their order; series beyond
// element_kind::kMostSeries and empty texts are left out.
void PlaceLegend(const std::vector<std::string>& entries);
