// Offsets of the polynomial fit's own fields in an AnalysisRecord, as the fit leaves them for
// the explanations of its outputs. The response is column 0 and the predictor column 64 of the
// common part (plugin/layout.h).
#pragma once

#include <cstdint>

namespace polyfit_layout {

constexpr int kResponseColumn = 0;
constexpr int kPredictorColumn = 64;
constexpr int kMaxDegree = 10;
constexpr int kTermCount = kMaxDegree + 1;

constexpr std::uint32_t kFitKind = 0x1F9C;
constexpr std::uint32_t kOutputOption = 0x1FC4;  // int[3], the options of outputs 10, 11, 12
constexpr std::uint32_t kDegree = 0x1FF0;
constexpr std::uint32_t kBandLevel = 0x2140;
constexpr std::uint32_t kOutput4Value = 0x2148;
constexpr std::uint32_t kSpreadValue = 0x22D0;
constexpr std::uint32_t kCountValue = 0x22E8;
constexpr std::uint32_t kCheckValue = 0x22F8;
constexpr std::uint32_t kFitValue4 = 0x2300;
constexpr std::uint32_t kCoefficients = 0x2310;  // double[11], of X to the power i
constexpr std::uint32_t kSecondTestCount = 0x2FF0;
constexpr std::uint32_t kExtraCount7 = 0x3014;
constexpr std::uint32_t kMarkedCount7 = 0x3028;
constexpr std::uint32_t kMarkedSubCount7 = 0x302C;
constexpr std::uint32_t kMarkedCount6 = 0x3030;
constexpr std::uint32_t kMarkedSubCount6 = 0x3034;
constexpr std::uint32_t kBandSwitch1 = 0x3038;
constexpr std::uint32_t kBandSwitch2 = 0x303C;
constexpr std::uint32_t kFitValue1 = 0x31F0;
constexpr std::uint32_t kFitValue2 = 0x31F8;
constexpr std::uint32_t kFitSignificance = 0x3200;
constexpr std::uint32_t kSecondSignificance = 0x3208;
constexpr std::uint32_t kFitValue3 = 0x3210;
constexpr std::uint32_t kTermSignificance = 0x3218;  // double[11], of term i
constexpr std::uint32_t kOutput7Value = 0x3270;

}  // namespace polyfit_layout
