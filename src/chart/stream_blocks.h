// The two data stream blocks of a module's chart: headers (point count, element kind and flag
// per element) and points (x, y and a tag per point), handed to the host with the chart.
#pragma once

#include <cstdint>
#include <vector>

#include "common/blocks.h"

class ChartStreamBlocks {
 public:
  // Allocates the blocks for the given counts; they are freed with the object.
  ChartStreamBlocks(int elements, int points);
  ~ChartStreamBlocks();
  ChartStreamBlocks(const ChartStreamBlocks&) = delete;
  ChartStreamBlocks& operator=(const ChartStreamBlocks&) = delete;

  bool ok() const { return headers_ != 0 && points_ != 0; }
  // Appends an element header and its points; nothing once the blocks are full.
  void AddElement(int pointCount, int kind, int flag);
  void AddPoint(double x, double y, double tag);
  // Locks the blocks and hands the chart over with them; without blocks the chart is handed
  // over without elements.
  void HandOver(void* window, int slot);

 private:
  Handle headers_ = 0;
  Handle points_ = 0;
  int elementCapacity_;
  int pointCapacity_;
  std::vector<std::int32_t> headerWords_;
  std::vector<double> pointValues_;
};
