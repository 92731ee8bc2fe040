// Numbers of the nested analysis module's resource strings that its code names.
#pragma once

namespace string_ids {

// Refusals of the set-up and of the computation.
constexpr int kTooFewCases = 1042;
constexpr int kTextResponse = 1201;
constexpr int kTooManyLevels = 1202;
constexpr int kTooManyFactors = 1203;
constexpr int kResponseRequired = 1205;
constexpr int kFactorRequired = 1206;
constexpr int kRemarkTooLong = 1208;
constexpr int kFactorRepeated = 1209;
constexpr int kSumsOverflow = 1211;
constexpr int kFactorHasTooManyLevels = 1212;

// Axis titles of the charts.
constexpr int kLevelAxisTitle = 1300;
constexpr int kResponseAxisTitle = 1301;

// The module's name, its report and its level table.
constexpr int kRemarkPrefix = 3002;
constexpr int kResponsePrefix = 3004;
constexpr int kFactorsHeading = 3015;
constexpr int kCasesUsedFormat = 3505;
constexpr int kNestedModuleName = 9926;
constexpr int kAnovaHeading = 9927;
constexpr int kAnovaColumnHeads = 9928;
constexpr int kTotalSourceLabel = 9929;
constexpr int kResidualSourceLabel = 9930;
constexpr int kLevelTableHeading = 9931;
constexpr int kLevelTableColumnHeads = 9932;
constexpr int kLevelTableTotalLabel = 9933;

// Its charts, chart factor dialog and stored results.
constexpr int kMeansChartTitle = 9934;
constexpr int kFittedValueAxisTitle = 9935;
constexpr int kCaseNumberAxisTitle = 9936;
constexpr int kResidualChartTitle = 9937;
constexpr int kResidualAxisTitle = 9938;
constexpr int kMeansFactorCaption = 9806;
constexpr int kResidualFactorCaption = 9807;
constexpr int kResidualsRowLabel = 1531;
constexpr int kResidualsColumnName = 1532;
constexpr int kComponentsRowLabel = 1541;
constexpr int kComponentsColumnName = 1542;

}  // namespace string_ids
