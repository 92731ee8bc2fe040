// Offsets of the case count module's fields in an AnalysisRecord.
#pragma once

#include <cstdint>

namespace case_count_layout {

constexpr int kCountedColumn = 0;       // the worksheet column whose values are counted
constexpr int kPresentFlagsColumn = 1;  // work block: 1 per case that holds a value, else 0
constexpr std::uint32_t kPresentCount = 0x1F9C;  // int: cases that hold a value

}  // namespace case_count_layout
