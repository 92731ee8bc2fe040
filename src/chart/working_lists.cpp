#include "chart/working_lists.h"

#include <cmath>
#include <limits>

#include "chart/chart_constants.h"

void WorkingLists::Clear() {
  elements.clear();
  points.clear();
  strings.clear();
}

int WorkingLists::FindKind(int kind) const {
  for (std::size_t e = 0; e < elements.size(); ++e) {
    if (elements[e].words[kElementKind] == kind) return static_cast<int>(e);
  }
  return -1;
}

void WorkingLists::AddPoint(int element, const PointEntry& point, const std::string& text) {
  std::size_t end = 0;
  for (int e = 0; e <= element; ++e) {
    end +=
        static_cast<std::size_t>(elements[static_cast<std::size_t>(e)].words[kElementPointCount]);
  }
  if (end > points.size()) end = points.size();
  points.insert(points.begin() + static_cast<std::ptrdiff_t>(end), point);
  strings.insert(strings.begin() + static_cast<std::ptrdiff_t>(end), text);
  ++elements[static_cast<std::size_t>(element)].words[kElementPointCount];
}

void WorkingLists::AddElement(const ElementEntry& element, const PointEntry& point,
                              const std::string& text) {
  ElementEntry entry = element;
  entry.words[kElementPointCount] = 1;
  elements.push_back(entry);
  points.push_back(point);
  strings.push_back(text);
}

bool IsDrawingKind(int kind) {
  return kind < 6 || kind == 12 || kind == 13 || kind == 19;
}

std::int32_t ToFixedPoint(double value) {
  double scaled = value * chart_constants::kCoordScale + chart_constants::kCoordOffset;
  // Coordinates far outside the chart are held at the ends of the integer range.
  if (!(scaled > std::numeric_limits<std::int32_t>::min())) {
    return std::isnan(scaled) ? static_cast<std::int32_t>(chart_constants::kCoordOffset)
                              : std::numeric_limits<std::int32_t>::min();
  }
  if (scaled >= std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(scaled);
}

double FromFixedPoint(std::int32_t value) {
  return (static_cast<double>(value) - chart_constants::kCoordOffset) *
         chart_constants::kCoordUnscale;
}
