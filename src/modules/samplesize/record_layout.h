// Offsets of the sample size module's own fields in an AnalysisRecord. The part of the record
// common to all modules (statusCode among it) is in plugin/layout.h. The options and the result
// lie in the module area from 0x1F9C on, in the order of the option store; the report's two
// results have words of their own further on.
#pragma once

#include <cstdint>

namespace samplesize_layout {

constexpr std::uint32_t kParameterKind = 0x1F9C;
constexpr std::uint32_t kGivenSize = 0x1FA0;
constexpr std::uint32_t kSidedness = 0x1FA4;
constexpr std::uint32_t kSizingGoal = 0x1FA8;
constexpr std::uint32_t kSampleSize = 0x1FAC;
constexpr std::uint32_t kMean = 0x1FB0;
constexpr std::uint32_t kStandardDeviation = 0x1FB8;
constexpr std::uint32_t kProportion = 0x1FC0;
constexpr std::uint32_t kPoissonMean = 0x1FC8;
constexpr std::uint32_t kConfidencePercent = 0x1FD0;
constexpr std::uint32_t kDifference = 0x1FD8;
constexpr std::uint32_t kAbsolutePrecision = 0x1FE0;
constexpr std::uint32_t kRelativePrecisionPercent = 0x1FE8;
constexpr std::uint32_t kPowerPercent = 0x1FF0;
constexpr std::uint32_t kSmallExpectationWarning = 0x2FF0;
constexpr std::uint32_t kAchievedPrecision = 0x31F0;

}  // namespace samplesize_layout
