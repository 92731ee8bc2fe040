// The chart services of the reference host: the active host's chart store keeps every
// submitted chart with its blocks copied out, and hands out and receives the chart layout.
#include <algorithm>
#include <cstring>

#include "chart/chart_description.h"
#include "chart/layout_block.h"
#include "host/chart_store.h"
#include "host/reference_host.h"
#include "plugin/analysis_record.h"
#include "plugin/host_services.h"
#include "plugin/layout.h"
#include "plugin/output_types.h"

namespace {

namespace layout = chart_spec_layout;

host::ChartStore* Store() {
  host::ReferenceHost* active = host::ReferenceHost::Active();
  return active != nullptr ? &active->charts() : nullptr;
}

template <typename T>
std::vector<T> CopyOut(const void* data, long long count) {
  if (data == nullptr || count <= 0) return std::vector<T>();
  const T* first = static_cast<const T*>(data);
  return std::vector<T>(first, first + count);
}

// The chart output whose chart number in the record is this chart's number. Only chart outputs
// (8 and above) are looked at: the words of the lower output types overlap other fields.
int OutputTypeOf(const void* record, int chartNumber) {
  if (record == nullptr || chartNumber == 0) return 0;
  AnalysisRecordView view(const_cast<void*>(record));
  for (int t = kOutputFirstChart; t <= record_layout::kOutputTypeCount; ++t) {
    if (view.chartNumbers(t) == chartNumber) return t;
  }
  return 0;
}

}  // namespace

extern "C" {

void STATMODS_STDCALL DiscardChart(std::int32_t chartNumber) {
  if (Store() != nullptr) Store()->Discard(chartNumber);
}

void STATMODS_STDCALL GetChartMetrics(void* layoutBlock, void* frameBlock) {
  host::ChartStore* store = Store();
  if (store == nullptr) return;
  if (layoutBlock != nullptr) {
    std::memcpy(layoutBlock, store->layout().data(), layout_block::kLayoutBlockBytes);
  }
  if (frameBlock != nullptr) {
    std::memcpy(frameBlock, store->frame().data(), layout_block::kFrameBlockBytes);
  }
}

void STATMODS_STDCALL SubmitChartLayout(void* layoutBlock, void* frameBlock,
                                        std::int32_t /*flag*/) {
  if (Store() != nullptr) {
    Store()->ReceiveLayout(static_cast<const std::int32_t*>(layoutBlock),
                           static_cast<const double*>(frameBlock));
  }
}

void STATMODS_STDCALL SubmitChart(
    std::uint32_t windowHandle, std::int32_t chartNumber, void* tickCountsAndLabels,
    void* streamHeaders, std::int32_t streamElementCount, void* streamPoints,
    std::int32_t streamPointCount, std::int32_t valuesPerPoint, std::intptr_t streamWord9,
    std::intptr_t streamWord10, std::intptr_t streamWord11, std::intptr_t streamWord12,
    std::intptr_t streamWord13, std::intptr_t streamWord14, std::intptr_t streamWord15,
    std::intptr_t streamWord16, void* elementBlock, std::int32_t elementCount, void* pointBlock,
    void* stringBlock, std::int32_t stringCount, void* textLineBlock, void* textLineLengths,
    double* gatheredDoubles, std::int32_t* gatheredInts, std::intptr_t extraWord26,
    std::intptr_t extraWord27, std::intptr_t extraWord28, std::intptr_t extraWord29,
    std::intptr_t extraWord30, std::int32_t caseCount, std::int32_t slot, void* record) {
  host::ChartStore* store = Store();
  if (store == nullptr) return;
  host::StoredChart chart;
  chart.chartNumber = chartNumber;
  chart.slot = slot;
  chart.outputType = OutputTypeOf(record, chartNumber);
  chart.windowHandle = windowHandle;
  chart.caseCount = caseCount;

  if (tickCountsAndLabels != nullptr) {
    // The tick counts lie at 0x18 of the host's own ChartSpec.
    const std::uint8_t* description =
        static_cast<const std::uint8_t*>(tickCountsAndLabels) - layout::kTickCounts;
    chart.chartSpec.assign(description, description + layout::kMinimumSize);
    std::memcpy(chart.tickCountsAndLabels.data(), tickCountsAndLabels,
                sizeof chart.tickCountsAndLabels);
  } else {
    chart.chartSpec.assign(layout::kMinimumSize, 0);
  }

  chart.valuesPerPoint = valuesPerPoint > 0 ? valuesPerPoint : 0;
  chart.streamHeaders = CopyOut<std::int32_t>(streamHeaders, 3LL * streamElementCount);
  chart.streamPoints = CopyOut<double>(
      streamPoints, static_cast<long long>(streamPointCount) * chart.valuesPerPoint);
  chart.furtherStreamWords = {streamWord9,  streamWord10, streamWord11, streamWord12,
                              streamWord13, streamWord14, streamWord15, streamWord16};
  chart.extraWords = {extraWord26, extraWord27, extraWord28, extraWord29, extraWord30};

  chart.elements = CopyOut<std::int32_t>(elementBlock, 11LL * elementCount);
  long long points = 0;
  for (int e = 0; e < chart.elementCount(); ++e) points += std::max(0, chart.elementPointCount(e));
  chart.points = CopyOut<double>(pointBlock, 8 * points);
  chart.strings =
      CopyOut<char>(stringBlock, static_cast<long long>(layout::kStringBytes) * stringCount);
  chart.textLines = CopyOut<char>(textLineBlock, layout::kTextLineBlockBytes);
  chart.textLineLengths = CopyOut<std::int32_t>(textLineLengths, layout::kTextLines);
  if (gatheredDoubles != nullptr) {
    std::copy(gatheredDoubles, gatheredDoubles + host::kGatheredChartDoubles,
              chart.doubles.begin());
  }
  if (gatheredInts != nullptr) {
    std::copy(gatheredInts, gatheredInts + host::kGatheredChartInts, chart.ints.begin());
  }
  store->Add(std::move(chart));
}

}  // extern "C"
