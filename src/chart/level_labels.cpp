#include "chart/level_labels.h"

#include <algorithm>
#include <cmath>

#include "chart/axis_layout.h"
#include "chart/chart_constants.h"
#include "chart/chart_texts.h"
#include "chart/element_kinds.h"

void AddLevelLabels(const std::vector<std::string>& labels, const std::vector<double>& positions,
                    double spacing) {
  using chart_constants::kCharWidth;
  const double hx = TextHeightX(0);
  const double hy = TextHeightY(0);
  std::size_t widestChars = 1;
  for (const std::string& label : labels) widestChars = std::max(widestChars, label.size());
  // Neighbours in one row need the widest label and one character between them.
  const double needed = (static_cast<double>(widestChars) + 1.0) * kCharWidth * hx;
  spacing = std::fabs(spacing);
  const bool stagger = static_cast<int>(labels.size()) >= kStaggerFromLevels || spacing < needed;
  const int rows = stagger ? 2 : 1;
  int every = 1;
  while (spacing > 0.0 && rows * every * spacing < needed &&
         every < static_cast<int>(labels.size())) {
    ++every;
  }
  for (std::size_t t = 0; t < labels.size() && t < positions.size(); ++t) {
    if (static_cast<int>(t) % every != 0) continue;
    int row = stagger ? (static_cast<int>(t) / every) % 2 : 0;
    AddText(labels[t], element_kind::kAxisLabels1, positions[t], -(1.0 + row * kLabelStagger) * hy,
            0.0);
  }
}
