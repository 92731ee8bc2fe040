// The chart builder's working lists: the elements, points and strings of the chart being built,
// held from BeginChart to HandOverChart and copied into the ChartSpec's blocks at the hand-over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An element: point count, element kind, then nine attribute words.
struct ElementEntry {
  std::int32_t words[11];
};
constexpr int kElementPointCount = 0;
constexpr int kElementKind = 1;

// A point: x, y and z in fixed point, the length of the point's string (text elements) or 0,
// then four attribute words.
struct PointEntry {
  std::int32_t words[8];
};
constexpr int kPointLength = 3;
// The first attribute word: the data series a legend entry describes (0 for other texts).
constexpr int kPointSeries = 4;

// The points of each element follow one another in element order, and the strings follow the
// points one for one, as the host reads the blocks: a text that joins an existing element is
// inserted after that element's last point.
struct WorkingLists {
  std::vector<ElementEntry> elements;
  std::vector<PointEntry> points;
  std::vector<std::string> strings;

  void Clear();
  // Index of the first element of a kind, -1 when none.
  int FindKind(int kind) const;
  // Appends a point and its string to element `element` (its point count grows by one).
  void AddPoint(int element, const PointEntry& point, const std::string& text);
  // Appends a new element with one point and its string.
  void AddElement(const ElementEntry& element, const PointEntry& point, const std::string& text);
};

// Drawing elements (kinds below 6, 12, 13 and 19) are kept when a chart is loaded again; the
// other kinds are text elements that the builder writes anew.
bool IsDrawingKind(int kind);

// Chart coordinates in fixed point and back.
std::int32_t ToFixedPoint(double value);
double FromFixedPoint(std::int32_t value);
