// What the nested analysis charts share: their opening, the level labels under the horizontal
// axis, the record's level layout and the data stream blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/blocks.h"
#include "plugin/nested_record.h"

// Fractions of a level's slot on the means chart: the bar spans kBarStart to kBarEnd, the items
// nested in the level are spread over kSpreadWidth ending at kBarEnd.
constexpr double kBarStart = 0.1;
constexpr double kBarEnd = 0.9;
constexpr double kSpreadWidth = 0.8;
// Text heights by which staggered labels are set off from the first row.
constexpr double kLabelStagger = 1.2;
// Levels from which every other label is staggered.
constexpr int kStaggerFromLevels = 6;

// Begins the chart of an output and stores its number in the record. Returns false when the
// chart is finished already: it could not be begun, or the instance has no valid results and
// the chart was handed over with the one text that says so.
bool BeginNestedChart(void* window, int slot, int outputType);

// The factor a chart shows: the stored choice, or 0 (stored back) when it lies beyond the
// current factor list.
int ChartFactor(FieldRef<std::int32_t> choice, const NestedRecordView& record);

// Where each factor's levels start in the per-level blocks, and how many there are.
struct LevelLayout {
  std::vector<int> offset;
  std::vector<int> total;
  int levels = 0;  // all factors together
};
LevelLayout ReadLevelLayout(const NestedRecordView& record);

// The labels of factor f's levels, trailing blanks removed (empty when the block is short).
std::vector<std::string> ReadLevelLabels(const NestedRecordView& record, const LevelLayout& levels,
                                         int f);

// Adds level labels (kind 6) on the row below the horizontal axis at relative positions, with
// `spacing` the relative distance between neighbouring levels. From kStaggerFromLevels levels
// on, or when neighbours would overlap, every other label is set off by kLabelStagger text
// heights; when even that leaves them overlapping, only every k-th level is labelled.
void AddLevelLabels(const std::vector<std::string>& labels, const std::vector<double>& positions,
                    double spacing);

// The two stream blocks of a chart: headers (three ints per element) and points (three doubles
// per point), allocated for the given counts and freed with the object.
class ChartStreamBlocks {
 public:
  ChartStreamBlocks(int elements, int points);
  ~ChartStreamBlocks();
  ChartStreamBlocks(const ChartStreamBlocks&) = delete;
  ChartStreamBlocks& operator=(const ChartStreamBlocks&) = delete;

  bool ok() const { return headers_ != 0 && points_ != 0; }
  // Appends an element header and its points; false when the blocks are full.
  void AddElement(int pointCount, int kind, int flag);
  void AddPoint(double x, double y, double tag);
  // Locks the blocks and hands them to the chart builder for the hand-over; without blocks
  // the chart is handed over without elements.
  void HandOver(void* window, int slot);

 private:
  Handle headers_ = 0;
  Handle points_ = 0;
  int elementCapacity_;
  int pointCapacity_;
  std::vector<std::int32_t> headerWords_;
  std::vector<double> pointValues_;
};

// The name of a column entry.
std::string ColumnName(const ColumnEntryView& column);
