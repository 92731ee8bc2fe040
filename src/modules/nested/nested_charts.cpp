// The parts that the means chart and the residual charts share.
#include "modules/nested/nested_chart_parts.h"

#include <cmath>
#include <cstring>

#include "chart/chart_builder.h"
#include "chart/chart_constants.h"
#include "common/resource_strings.h"
#include "plugin/library_state.h"
#include "plugin/string_object.h"
#include "resources/string_ids.h"

namespace {

constexpr std::size_t kLabelWidth = 20;  // bytes per level label, blank-padded

}  // namespace

bool BeginNestedChart(void* window, int slot, int outputType) {
  NestedRecordView record(SlotTable[slot]);
  int number = BeginChart(record.chartOption(), record.caseCount());
  record.chartNumbers(outputType) = number;
  if (number == 0) return false;
  if (record.statusCode() != 0) {
    AddText(LoadResString(string_ids::kNoResults), element_kind::kFreeText, 0.0, 1.0, 0.0);
    HandOverChart(window, slot);
    return false;
  }
  return true;
}

int ChartFactor(FieldRef<std::int32_t> choice, const NestedRecordView& record) {
  int f = choice;
  if (f >= record.factorCount() || f < 0) {
    choice = 0;
    f = 0;
  }
  return f;
}

LevelLayout ReadLevelLayout(const NestedRecordView& record) {
  LevelLayout levels;
  int V = record.factorsUsed();
  if (V < 0) V = 0;
  if (V > record_layout::kMaxNestedFactors) V = record_layout::kMaxNestedFactors;
  for (int v = 0; v < V; ++v) {
    int total = static_cast<int>(std::lround(record.levelTotals(v)));
    if (total < 0) total = 0;
    levels.offset.push_back(levels.levels);
    levels.total.push_back(total);
    levels.levels += total;
  }
  return levels;
}

std::vector<std::string> ReadLevelLabels(const NestedRecordView& record, const LevelLayout& levels,
                                         int f) {
  std::vector<std::string> labels;
  LockedBlock<char> block(record.levelLabels());
  const std::size_t first = static_cast<std::size_t>(levels.offset[f]);
  const std::size_t count = static_cast<std::size_t>(levels.total[f]);
  if (!block || block.count() < (first + count) * kLabelWidth) return labels;
  for (std::size_t t = 0; t < count; ++t) {
    std::string label(block.get() + (first + t) * kLabelWidth, kLabelWidth);
    std::size_t end = label.find_last_not_of(" \0", std::string::npos, 2);
    label.erase(end == std::string::npos ? 0 : end + 1);
    labels.push_back(label);
  }
  return labels;
}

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

ChartStreamBlocks::ChartStreamBlocks(int elements, int points)
    : elementCapacity_(elements), pointCapacity_(points) {
  headers_ = AllocBlock(static_cast<std::size_t>(elements) * 3 * sizeof(std::int32_t));
  points_ = AllocBlock(static_cast<std::size_t>(points) * 3 * sizeof(double));
  if (headers_ == 0 || points_ == 0) {
    headers_ = FreeBlockIfSet(headers_);
    points_ = FreeBlockIfSet(points_);
    return;
  }
  headerWords_.reserve(static_cast<std::size_t>(elements) * 3);
  pointValues_.reserve(static_cast<std::size_t>(points) * 3);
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

std::string ColumnName(const ColumnEntryView& column) {
  return ReadStringObject(column.name());
}
