// Binary layout of the host objects that the library reads and writes.
//
// Byte offsets from the start of each object, little-endian; ints and handles are 32-bit,
// doubles IEEE binary64, strings a 32-bit handle of a movable block holding the zero-terminated
// text. The host allocates each object with at least the size given here. The library touches
// only the fields listed; the rest belongs to the host.
#pragma once

#include <cstdint>

namespace record_layout {

constexpr std::uint32_t kMinimumSize = 0x3600;  // records are at least 0x35FC bytes

// Part common to all modules.
constexpr std::uint32_t kVirtualTable = 0x0000;
constexpr std::uint32_t kOutputStale = 0x0090;  // int[14]
constexpr int kOutputTypeCount = 14;
constexpr std::uint32_t kComputedOnce = 0x00CC;
constexpr std::uint32_t kSlotNumber = 0x00D0;
constexpr std::uint32_t kColumns = 0x00D8;  // ColumnEntry[], 40 bytes each
constexpr std::uint32_t kColumnEntrySize = 40;
constexpr std::uint32_t kTypeCode = 0x1F78;
constexpr std::uint32_t kAuxFlag = 0x1F7C;
constexpr std::uint32_t kHostSetting1 = 0x1F80;
constexpr std::uint32_t kHostSetting2 = 0x1F84;
constexpr std::uint32_t kCaseCount = 0x1F88;
constexpr std::uint32_t kStatusCode = 0x1F8C;
constexpr std::uint32_t kResetWord = 0x1F90;
constexpr std::uint32_t kChartOption = 0x1F94;
constexpr std::uint32_t kAuxBlock = 0x2F28;
constexpr std::uint32_t kChartNumbers = 0x2F38;  // int[], element t at 0x2F38 + 4t
constexpr std::uint32_t kFactorCount = 0x2F48;
constexpr std::uint32_t kNewInstanceWord = 0x2F4C;
constexpr std::uint32_t kResultTag = 0x35F4;
constexpr std::uint32_t kResultSubTag = 0x35F8;

// One column entry, offsets within the entry.
constexpr std::uint32_t kColumnName = 0;
constexpr std::uint32_t kColumnData = 4;
constexpr std::uint32_t kColumnRangeLow = 8;
constexpr std::uint32_t kColumnRangeHigh = 16;
constexpr std::uint32_t kColumnKind = 32;
constexpr std::uint32_t kColumnTextWidth = 36;

}  // namespace record_layout

namespace host_main_layout {

constexpr std::uint32_t kMinimumSize = 0x0A00;
constexpr std::uint32_t kVirtualTable = 0x0000;
constexpr std::uint32_t kNextSlot = 0x06FC;
constexpr std::uint32_t kSlotKind = 0x0700;  // int[64]
constexpr std::uint32_t kCaseCount = 0x0908;
constexpr std::uint32_t kAuxFlagSource = 0x090C;
constexpr std::uint32_t kHostSetting1 = 0x0910;
constexpr std::uint32_t kHostSetting2 = 0x0914;
constexpr std::uint32_t kCurrentSlot = 0x0918;
constexpr std::uint32_t kComputedCount = 0x091C;
constexpr std::uint32_t kNextChartNumber = 0x0920;
constexpr std::uint32_t kChartCountdown = 0x0970;
constexpr std::uint32_t kPendingChart = 0x0974;

}  // namespace host_main_layout

namespace host_data_layout {

constexpr std::uint32_t kMinimumSize = 0x0100;
constexpr std::uint32_t kDataChanged = 0x0050;

}  // namespace host_data_layout

namespace host_window_layout {

// The host's frame window object and the output windows passed to Render and Options.
constexpr std::uint32_t kMinimumSize = 0x0100;
constexpr std::uint32_t kWindowHandle = 0x001C;

}  // namespace host_window_layout

namespace instance_host_layout {

constexpr std::uint32_t kMinimumSize = 0x0600;
constexpr std::uint32_t kChartKind = 0x04F4;  // int[], element t at 0x04F4 + 4t

}  // namespace instance_host_layout
