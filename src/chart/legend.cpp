#include "chart/legend.h"

#include "chart/axis_layout.h"
#include "chart/chart_texts.h"
#include "chart/element_kinds.h"

namespace {

// The first entry's distance below the plot and the step between entries, in text heights of
// the horizontal axis: below its labels and title (1.0 and 3.5, a second title line at 5.0).
constexpr double kFirstEntryDepth = 6.5;
constexpr double kEntryStep = 1.5;
// The entries start at the left edge of the plot.
constexpr double kEntryLeft = 0.0;

}  // namespace

void PlaceLegend(const std::vector<std::string>& entries) {
  const double height = TextHeightY(0);
  for (std::size_t i = 0; i < entries.size() && i < element_kind::kMostSeries; ++i) {
    const double y = -(kFirstEntryDepth + kEntryStep * static_cast<double>(i)) * height;
    AddSeriesText(entries[i], element_kind::kLegendEntry, kEntryLeft, y, 0.0,
                  static_cast<int>(i) + 1);
  }
}
