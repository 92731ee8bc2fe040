// Offsets of the nested analysis of variance's own fields in an AnalysisRecord. The part of the
// record common to all modules is in plugin/layout.h.
#pragma once

#include <cstdint>

namespace nested_layout {

// Column entries (40 bytes each from record_layout::kColumns): the response, the work blocks,
// the level codes of each factor and the factor columns.
constexpr int kResponseColumn = 0;
constexpr int kLevelLabelsColumn = 1;
constexpr int kIncludedCasesColumn = 2;
constexpr int kLevelCountsColumn = 3;
constexpr int kLevelMeansColumn = 4;
constexpr int kLevelSDsColumn = 5;
constexpr int kMeanSquaresColumn = 6;
constexpr int kSourceDfColumn = 7;
constexpr int kEmsCoefficientsColumn = 8;
constexpr int kVarianceComponentsColumn = 9;
constexpr int kResidualsColumn = 10;
constexpr int kLevelCodesColumn = 20;  // + factor index
constexpr int kFactorColumn = 64;      // + factor index
constexpr int kMaxNestedFactors = 44;  // level-code entries must stay below the factor columns

constexpr std::uint32_t kRemarkText = 0x1F00;
constexpr std::uint32_t kSortOrder = 0x1F98;
constexpr std::uint32_t kFactorsUsed = 0x1F9C;
constexpr std::uint32_t kMeansChartFactor = 0x1FA0;
constexpr std::uint32_t kSourceCount = 0x1FA4;
constexpr std::uint32_t kResidualChartFactor = 0x1FC0;
constexpr std::uint32_t kUsedCaseCount = 0x22C0;
constexpr std::uint32_t kGrandMean = 0x22C8;
constexpr std::uint32_t kTotalSS = 0x22D0;
constexpr std::uint32_t kLevelTotals = 0x2310;  // double[], element v at 0x2310 + 8v
constexpr std::uint32_t kDominantSource = 0x2FF0;
constexpr std::uint32_t kResidualsDegenerate = 0x2FF4;
constexpr std::uint32_t kDominantPercent = 0x31F0;

}  // namespace nested_layout
