#include "chart/stream_blocks.h"

#include <cstring>

#include "chart/chart_state.h"
#include "chart/hand_over.h"

ChartStreamBlocks::ChartStreamBlocks(int elements, int points)
    : elementCapacity_(elements), pointCapacity_(points) {
  // The lists first: a reservation that throws then leaves no block behind, as the destructor
  // of an object not yet made does not run.
  headerWords_.reserve(static_cast<std::size_t>(elements) * 3);
  pointValues_.reserve(static_cast<std::size_t>(points) * 3);
  headers_ = AllocBlock(static_cast<std::size_t>(elements) * 3 * sizeof(std::int32_t));
  points_ = AllocBlock(static_cast<std::size_t>(points) * 3 * sizeof(double));
  if (headers_ == 0 || points_ == 0) {
    headers_ = FreeBlockIfSet(headers_);
    points_ = FreeBlockIfSet(points_);
  }
}

ChartStreamBlocks::~ChartStreamBlocks() {
  FreeBlockIfSet(headers_);
  FreeBlockIfSet(points_);
}

void ChartStreamBlocks::AddElement(int pointCount, int kind, int flag) {
  if (!ok() || static_cast<int>(headerWords_.size() / 3) >= elementCapacity_) return;
  headerWords_.insert(headerWords_.end(), {pointCount, kind, flag});
}

void ChartStreamBlocks::AddPoint(double x, double y, double tag) {
  if (!ok() || static_cast<int>(pointValues_.size() / 3) >= pointCapacity_) return;
  pointValues_.insert(pointValues_.end(), {x, y, tag});
}

void ChartStreamBlocks::HandOver(void* window, int slot) {
  if (!ok()) {
    SetChartStreams(nullptr, 0, nullptr, 0);
    HandOverChart(window, slot);
    return;
  }
  LockedBlock<std::int32_t> headers(headers_);
  LockedBlock<double> points(points_);
  if (headers && points) {
    std::memcpy(headers.get(), headerWords_.data(), headerWords_.size() * sizeof(std::int32_t));
    std::memcpy(points.get(), pointValues_.data(), pointValues_.size() * sizeof(double));
    SetChartStreams(headers.get(), static_cast<int>(headerWords_.size() / 3), points.get(),
                    static_cast<int>(pointValues_.size() / 3));
  } else {
    SetChartStreams(nullptr, 0, nullptr, 0);
  }
  HandOverChart(window, slot);
  SetChartStreams(nullptr, 0, nullptr, 0);
}
