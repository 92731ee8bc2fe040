// Offsets of the distribution module's own fields in an AnalysisRecord. The part of the record
// common to all modules is in plugin/layout.h.
#pragma once

#include <cstdint>

namespace distribution_layout {

constexpr std::uint32_t kFamilyChoice = 0x1F9C;     // int: the instance's FamilyChoice
constexpr std::uint32_t kOptionCount4 = 0x1FB8;     // int: points of output 4's table
constexpr std::uint32_t kFirstParameter = 0x20E0;   // double[5], by row
constexpr std::uint32_t kSecondParameter = 0x2108;  // double[5], by row
// The triangular family's highest values, in the five doubles between the second parameters
// and output 2's values.
constexpr std::uint32_t kThirdParameter = 0x2130;  // double[5], by row
constexpr std::uint32_t kOptionValues2 = 0x2158;   // double[5]: output 2's values of x
constexpr std::uint32_t kOptionValues3 = 0x2180;   // double[5]: output 3's percents

constexpr int kRowCount = 5;
constexpr int kOptionValueCount = 5;
constexpr int kNewInstancePointCount = 100;
// The most points output 4's count dialog accepts.
constexpr int kMostPointCount = 100000;

}  // namespace distribution_layout
