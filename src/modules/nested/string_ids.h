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

// The F tests with the components' intervals (output 3) and the REML estimates (output 4).
constexpr int kTestsHeading = 9940;
constexpr int kTestsDenominatorNote1 = 9941;
constexpr int kTestsDenominatorNote2 = 9942;
constexpr int kSourceColumnHead = 9943;
constexpr int kFColumnHead = 9944;
constexpr int kDfColumnHead = 9945;
constexpr int kPColumnHead = 9946;
constexpr int kDenominatorColumnHead = 9947;
constexpr int kNoTestFormat = 9948;
constexpr int kMeanSquareTermFormat = 9949;
constexpr int kIntervalsHeadingFormat = 9951;
constexpr int kIntervalsEstimateNote1 = 9952;
constexpr int kIntervalsEstimateNote2 = 9953;
constexpr int kEstimateColumnHead = 9954;
constexpr int kLowerColumnHead = 9955;
constexpr int kUpperColumnHead = 9956;
constexpr int kMethodColumnHead = 9957;
constexpr int kNoIntervalFormat = 9958;
constexpr int kMethodDfFormat = 9959;
constexpr int kBothLimitsSetToZero = 9960;
constexpr int kLowerLimitSetToZero = 9961;
constexpr int kNegativeEstimateNote = 9962;
constexpr int kNegativeInnerEstimateNote = 9963;
constexpr int kRemlHeading = 9964;
constexpr int kRemlNoneFormat = 9965;
constexpr int kRemlConvergedFormat = 9966;
constexpr int kRemlNotConvergedFormat = 9967;
constexpr int kComponentColumnHead = 9968;
constexpr int kStdErrorColumnHead = 9969;
constexpr int kRemlInnermostIsResidual = 9970;
constexpr int kRemlBoundaryNote = 9971;
constexpr int kRemlSourceWithoutDfFormat = 9972;
constexpr int kRemlConvergedOnceFormat = 9973;

}  // namespace string_ids
