#include "host/chart_store.h"

#include <algorithm>
#include <cstring>

#include "chart/layout_block.h"
#include "common/blocks.h"

namespace host {
namespace {

namespace layout = chart_spec_layout;

void SetLayoutWord(std::vector<std::int32_t>& block, std::uint32_t specOffset, std::int32_t value) {
  long offset = layout_block::BlockOffsetOf(specOffset);
  if (offset >= 0) block[static_cast<std::size_t>(offset) / 4] = value;
}

// Default layout values.
constexpr std::int32_t kTitleRoomLines = 2;  // text heights kept free above the plot's text lines
constexpr std::int32_t kLineGap = 5;
constexpr std::int32_t kHeadingFontSize = 14;

}  // namespace

ChartSpecView StoredChart::description() const {
  return ChartSpecView(const_cast<std::uint8_t*>(chartSpec.data()));
}

int StoredChart::firstPointOf(int e) const {
  int first = 0;
  for (int i = 0; i < e; ++i) first += std::max(0, elementPointCount(i));
  return first;
}

std::string StoredChart::text(int p) const {
  std::size_t start = static_cast<std::size_t>(p) * layout::kStringBytes;
  if (p < 0 || start + layout::kStringBytes > strings.size()) return std::string();
  int length = static_cast<int>(pointValue(p, 3) + 0.5);
  length = std::clamp(length, 0, static_cast<int>(layout::kStringBytes));
  return std::string(strings.data() + start, static_cast<std::size_t>(length));
}

std::vector<std::string> StoredChart::textsOfKind(int kind) const {
  std::vector<std::string> texts;
  for (int e = 0; e < elementCount(); ++e) {
    if (elementKind(e) != kind) continue;
    int first = firstPointOf(e);
    for (int p = 0; p < elementPointCount(e); ++p) texts.push_back(text(first + p));
  }
  return texts;
}

std::string StoredChart::textLine(int line) const {
  if (line < 1 || line > layout::kTextLines || textLines.size() < layout::kTextLineBlockBytes ||
      textLineLengths.size() < static_cast<std::size_t>(layout::kTextLines)) {
    return std::string();
  }
  int length = std::clamp(textLineLengths[static_cast<std::size_t>(line - 1)], 0,
                          static_cast<int>(layout::kTextLineWidth));
  return std::string(textLines.data() + (line - 1) * layout::kTextLineWidth,
                     static_cast<std::size_t>(length));
}

ChartStore::ChartStore() {
  FillDefaultChartLayout(layout_, frame_);
}

void ChartStore::Add(StoredChart chart) {
  ++submissions_;
  int number = chart.chartNumber;
  order_.erase(std::remove(order_.begin(), order_.end(), number), order_.end());
  order_.push_back(number);
  charts_[number] = std::move(chart);
}

void ChartStore::Discard(int chartNumber) {
  discarded_.push_back(chartNumber);
  charts_.erase(chartNumber);
  order_.erase(std::remove(order_.begin(), order_.end(), chartNumber), order_.end());
}

const StoredChart* ChartStore::Find(int chartNumber) const {
  auto it = charts_.find(chartNumber);
  return it == charts_.end() ? nullptr : &it->second;
}

const StoredChart* ChartStore::Latest(int slot, int outputType) const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    const StoredChart* chart = Find(*it);
    if (chart != nullptr && chart->slot == slot && chart->outputType == outputType) return chart;
  }
  return nullptr;
}

void ChartStore::ReceiveLayout(const std::int32_t* layout, const double* frame) {
  ++layoutSubmissions_;
  if (layout != nullptr) layout_.assign(layout, layout + layout_block::kLayoutBlockBytes / 4);
  if (frame != nullptr) frame_.assign(frame, frame + layout_block::kFrameBlockBytes / 8);
}

void ChartStore::Clear() {
  charts_.clear();
  order_.clear();
  discarded_.clear();
  submissions_ = 0;
  layoutSubmissions_ = 0;
  FillDefaultChartLayout(layout_, frame_);
}

void FillDefaultChartLayout(std::vector<std::int32_t>& block, std::vector<double>& frame) {
  block.assign(layout_block::kLayoutBlockBytes / 4, 0);
  frame.assign(layout_block::kFrameBlockBytes / 8, 0.0);
  SetLayoutWord(block, layout::kTitleRaiseLines, kTitleRoomLines);
  SetLayoutWord(block, layout::kLineGap, kLineGap);
  for (int a = 0; a < layout::kAxisCount; ++a) {
    SetLayoutWord(block, layout::kAxisFontSize + 4u * static_cast<std::uint32_t>(a),
                  kDefaultChartFontSize);
    SetLayoutWord(block, layout::kAxisUnit + static_cast<std::uint32_t>(a), 'N');
  }
  SetLayoutWord(block, layout::kHeadingStyle1, kHeadingFontSize);
  SetLayoutWord(block, layout::kHeadingStyle2, 1);
}

void ReleaseChartSpecBlocks(std::uint8_t* chartSpec) {
  if (chartSpec == nullptr) return;
  ChartSpecView description(chartSpec);
  description.elementBlock() = FreeBlockIfSet(description.elementBlock());
  description.pointBlock() = FreeBlockIfSet(description.pointBlock());
  description.stringBlock() = FreeBlockIfSet(description.stringBlock());
  description.textLineBlock() = FreeBlockIfSet(description.textLineBlock());
  description.textLineLengths() = FreeBlockIfSet(description.textLineLengths());
  description.elementCount() = 0;
  description.pointCount() = 0;
  description.stringCount() = 0;
}

}  // namespace host
