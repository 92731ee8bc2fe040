// Views of the host's own objects whose fields the library touches.
#pragma once

#include <cstdint>

#include "statmods/plugin/field_ref.h"
#include "statmods/plugin/layout.h"

class HostMainView : public ByteView {
 public:
  using ByteView::ByteView;
  FieldRef<std::int32_t> nextSlot() const { return At<std::int32_t>(host_main_layout::kNextSlot); }
  FieldRef<std::int32_t> slotKind(int slot) const {
    return At<std::int32_t>(host_main_layout::kSlotKind + 4u * static_cast<std::uint32_t>(slot));
  }
  FieldRef<std::int32_t> caseCount() const {
    return At<std::int32_t>(host_main_layout::kCaseCount);
  }
  FieldRef<std::int32_t> auxFlagSource() const {
    return At<std::int32_t>(host_main_layout::kAuxFlagSource);
  }
  FieldRef<std::int32_t> hostSetting1() const {
    return At<std::int32_t>(host_main_layout::kHostSetting1);
  }
  FieldRef<std::int32_t> hostSetting2() const {
    return At<std::int32_t>(host_main_layout::kHostSetting2);
  }
  FieldRef<std::int32_t> currentSlot() const {
    return At<std::int32_t>(host_main_layout::kCurrentSlot);
  }
  FieldRef<std::int32_t> computedCount() const {
    return At<std::int32_t>(host_main_layout::kComputedCount);
  }
  FieldRef<std::int32_t> nextChartNumber() const {
    return At<std::int32_t>(host_main_layout::kNextChartNumber);
  }
  FieldRef<std::int32_t> chartCountdown() const {
    return At<std::int32_t>(host_main_layout::kChartCountdown);
  }
  FieldRef<std::int32_t> pendingChart() const {
    return At<std::int32_t>(host_main_layout::kPendingChart);
  }
};

class HostDataView : public ByteView {
 public:
  using ByteView::ByteView;
  FieldRef<std::int32_t> dataChanged() const {
    return At<std::int32_t>(host_data_layout::kDataChanged);
  }
};

// The host's frame window object, and the output windows passed to Render and Options.
class HostWindowView : public ByteView {
 public:
  using ByteView::ByteView;
  FieldRef<std::uint32_t> windowHandle() const {
    return At<std::uint32_t>(host_window_layout::kWindowHandle);
  }
};

class InstanceHostView : public ByteView {
 public:
  using ByteView::ByteView;
  FieldRef<std::int32_t> chartKind(int outputType) const {
    return At<std::int32_t>(instance_host_layout::kChartKind +
                            4u * static_cast<std::uint32_t>(outputType));
  }
};
