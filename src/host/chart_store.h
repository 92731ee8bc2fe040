// The charts that the library submitted to the reference host, each with its blocks copied out,
// and the chart layout the host hands out and receives.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "chart/chart_description.h"

namespace host {

constexpr int kTickCountAndLabelWords = 25;  // 5 tick counts and 4 label descriptors of 5
constexpr int kGatheredChartDoubles = 28;
constexpr int kGatheredChartInts = 20;

// One submitted chart, as SubmitChart received it.
struct StoredChart {
  int chartNumber = 0;
  int slot = -1;
  int outputType = 0;  // the output whose chart number this is in the record; 0 when none
  std::uint32_t windowHandle = 0;
  int caseCount = 0;

  // The ChartSpec at the submission: axis fields, ticks, divisors, unit letters, layout words.
  std::vector<std::uint8_t> chartSpec;
  std::array<std::int32_t, kTickCountAndLabelWords> tickCountsAndLabels = {};

  // The module's data streams.
  int valuesPerPoint = 3;
  std::vector<std::int32_t> streamHeaders;  // point count, kind, flag per element
  std::vector<double> streamPoints;         // valuesPerPoint values per point
  std::array<std::intptr_t, 8> furtherStreamWords = {};
  std::array<std::intptr_t, 5> extraWords = {};

  // The builder's blocks.
  std::vector<std::int32_t> elements;  // 11 words per element
  std::vector<double> points;          // 8 values per point
  std::vector<char> strings;           // 80 characters per string
  std::vector<char> textLines;         // 64 lines of 80 characters
  std::vector<std::int32_t> textLineLengths;
  std::array<double, kGatheredChartDoubles> doubles = {};
  std::array<std::int32_t, kGatheredChartInts> ints = {};

  // A read-only view of the copied ChartSpec.
  ChartSpecView description() const;

  int elementCount() const { return static_cast<int>(elements.size() / 11); }
  int elementKind(int e) const { return elements[static_cast<std::size_t>(e) * 11 + 1]; }
  int elementPointCount(int e) const { return elements[static_cast<std::size_t>(e) * 11]; }
  int elementWord(int e, int w) const { return elements[static_cast<std::size_t>(e) * 11 + w]; }
  // Index of element e's first point (points follow one another in element order).
  int firstPointOf(int e) const;
  int pointCount() const { return static_cast<int>(points.size() / 8); }
  double pointValue(int p, int i) const { return points[static_cast<std::size_t>(p) * 8 + i]; }
  // The text of point p: its string, to the length the point gives.
  std::string text(int p) const;
  // All texts of the elements of one kind, in order.
  std::vector<std::string> textsOfKind(int kind) const;
  // Text line 1..64, to its length.
  std::string textLine(int line) const;

  int streamElementCount() const { return static_cast<int>(streamHeaders.size() / 3); }
  int streamElementPoints(int e) const { return streamHeaders[static_cast<std::size_t>(e) * 3]; }
  int streamElementKind(int e) const { return streamHeaders[static_cast<std::size_t>(e) * 3 + 1]; }
  int streamElementFlag(int e) const { return streamHeaders[static_cast<std::size_t>(e) * 3 + 2]; }
  int streamPointCount() const {
    return valuesPerPoint > 0 ? static_cast<int>(streamPoints.size()) / valuesPerPoint : 0;
  }
  double streamValue(int p, int i) const {
    return streamPoints[static_cast<std::size_t>(p) * valuesPerPoint + i];
  }
};

class ChartStore {
 public:
  ChartStore();

  // Keeps a submitted chart; a chart of the same number replaces the older one.
  void Add(StoredChart chart);
  // Forgets a chart the library discarded.
  void Discard(int chartNumber);

  const StoredChart* Find(int chartNumber) const;
  // The most recently submitted chart of a slot's output that was not discarded.
  const StoredChart* Latest(int slot, int outputType) const;
  int chartCount() const { return static_cast<int>(charts_.size()); }
  int submissions() const { return submissions_; }
  const std::vector<int>& discarded() const { return discarded_; }

  // The layout that GetChartMetrics hands out and SubmitChartLayout replaces (layout block: 654
  // ints, frame block: 15 doubles). It starts as the host's default layout.
  std::vector<std::int32_t>& layout() { return layout_; }
  std::vector<double>& frame() { return frame_; }
  int layoutSubmissions() const { return layoutSubmissions_; }
  void ReceiveLayout(const std::int32_t* layout, const double* frame);

  void Clear();

 private:
  std::map<int, StoredChart> charts_;  // by chart number
  std::vector<int> order_;             // chart numbers in the order of submission
  std::vector<int> discarded_;
  int submissions_ = 0;
  std::vector<std::int32_t> layout_;
  std::vector<double> frame_;
  int layoutSubmissions_ = 0;
};

// The host's default chart layout: font sizes, line gap, title room, heading style, units.
void FillDefaultChartLayout(std::vector<std::int32_t>& layout, std::vector<double>& frame);

// Font size of the host's default layout, and the pixels per font-size unit it draws with.
constexpr int kDefaultChartFontSize = 10;

// Frees the blocks the library left in a ChartSpec (element, point, string and text-line
// blocks) and clears their handles; the host calls it before it drops a ChartSpec.
void ReleaseChartSpecBlocks(std::uint8_t* chartSpec);

}  // namespace host
