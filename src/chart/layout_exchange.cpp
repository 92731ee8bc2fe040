#include "chart/layout_exchange.h"

#include "chart/chart_state.h"
#include "chart/layout_block.h"
#include "common/blocks.h"
#include "plugin/host_services.h"

namespace {

using namespace layout_block;

// The two blocks of one exchange, freed on every path out.
class LayoutBlocks {
 public:
  LayoutBlocks() {
    layout_ = AllocBlock(kLayoutBlockBytes);
    frame_ = AllocBlock(kFrameBlockBytes);
    if (layout_ == 0 || frame_ == 0) {
      layout_ = FreeBlockIfSet(layout_);
      frame_ = FreeBlockIfSet(frame_);
    }
  }
  ~LayoutBlocks() {
    FreeBlockIfSet(layout_);
    FreeBlockIfSet(frame_);
  }
  LayoutBlocks(const LayoutBlocks&) = delete;
  LayoutBlocks& operator=(const LayoutBlocks&) = delete;

  bool ok() const { return layout_ != 0; }
  Handle layout() const { return layout_; }
  Handle frame() const { return frame_; }

 private:
  Handle layout_ = 0;
  Handle frame_ = 0;
};

}  // namespace

void WriteLayoutBlocks(const ChartSpecView& description, std::int32_t* layout, double* frame) {
  for (const IntRun& run : kIntRuns) {
    for (std::uint32_t i = 0; i < run.count; ++i) {
      layout[run.block / 4 + i] = description.Int(run.chartOffset + 4 * i);
    }
  }
  for (const CharRun& run : kCharRuns) {
    for (std::uint32_t i = 0; i < run.count; ++i) {
      layout[run.block / 4 + i] =
          static_cast<signed char>(description.Char(run.chartOffset + i).get());
    }
  }
  for (const DoubleRun& run : kDoubleRuns) {
    for (std::uint32_t i = 0; i < run.count; ++i) {
      frame[run.block / 8 + i] = description.Double(run.chartOffset + 8 * i);
    }
  }
}

void ReadLayoutBlocks(const ChartSpecView& description, const std::int32_t* layout,
                      const double* frame) {
  for (const IntRun& run : kIntRuns) {
    for (std::uint32_t i = 0; i < run.count; ++i) {
      description.Int(run.chartOffset + 4 * i) = layout[run.block / 4 + i];
    }
  }
  for (const CharRun& run : kCharRuns) {
    for (std::uint32_t i = 0; i < run.count; ++i) {
      description.Char(run.chartOffset + i) = static_cast<char>(layout[run.block / 4 + i]);
    }
  }
  for (const DoubleRun& run : kDoubleRuns) {
    for (std::uint32_t i = 0; i < run.count; ++i) {
      description.Double(run.chartOffset + 8 * i) = frame[run.block / 8 + i];
    }
  }
}

void PushChartLayout() {
  ChartSpecView description = CurrentChart();
  if (!description.valid()) return;
  LayoutBlocks blocks;
  if (!blocks.ok()) return;
  LockedBlock<std::int32_t> layout(blocks.layout());
  LockedBlock<double> frame(blocks.frame());
  if (!layout || !frame) return;
  WriteLayoutBlocks(description, layout.get(), frame.get());
  SubmitChartLayout(layout.get(), frame.get(), 1);
}

void PullChartLayout() {
  ChartSpecView description = CurrentChart();
  if (!description.valid()) return;
  LayoutBlocks blocks;
  if (!blocks.ok()) return;
  for (int a = 0; a < 3; ++a) {
    description.axisMin(a) = 0.0;
    description.axisLength(a) = 1.0;
  }
  description.layoutMode() = 0;
  for (int a = 0; a < chart_spec_layout::kAxisCount; ++a) {
    description.logScale(a) = 0;
    description.requestedRange(a, 0) = 0.0;
    description.requestedRange(a, 1) = 0.0;
    description.autoScale(a) = 1;
  }
  description.elementCount() = 0;
  description.pointCount() = 0;
  description.stringCount() = 0;
  LockedBlock<std::int32_t> layout(blocks.layout());
  LockedBlock<double> frame(blocks.frame());
  if (!layout || !frame) return;
  GetChartMetrics(layout.get(), frame.get());
  ReadLayoutBlocks(description, layout.get(), frame.get());
}
