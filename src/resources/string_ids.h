// Numbers of the resource strings that the library's code names.
#pragma once

namespace string_ids {

// Messages and questions.
constexpr int kQuestionReplaceColumn = 902;
constexpr int kChartOutOfMemory = 1001;
constexpr int kNoHelpTopic = 1003;
constexpr int kComputationOutOfMemory = 1004;
constexpr int kFailureCode1 = 1005;
constexpr int kFailureCode3 = 1007;
constexpr int kLastErrorText = 1008;
constexpr int kNewColumnNameRefused = 1017;
constexpr int kStoreColumnRepeated = 1018;
constexpr int kColumnNotAdded = 1019;
constexpr int kLogAxisNeedsPositiveLow = 1023;
constexpr int kTooManyAxisIntervals = 1024;
constexpr int kVariableNameRejected = 1025;
constexpr int kBlankExpression = 1035;
constexpr int kTooFewCases = 1042;
constexpr int kNoOptionsForOutput = 1100;
constexpr int kNoResults = 1101;
constexpr int kTextResponse = 1201;
constexpr int kTooManyLevels = 1202;
constexpr int kTooManyFactors = 1203;
constexpr int kColumnNotInWorksheet = 1204;
constexpr int kResponseRequired = 1205;
constexpr int kFactorRequired = 1206;
constexpr int kNameNotWellFormed = 1207;
constexpr int kRemarkTooLong = 1208;
constexpr int kFactorRepeated = 1209;
constexpr int kValueOutOfRange = 1210;
constexpr int kSumsOverflow = 1211;
constexpr int kFactorHasTooManyLevels = 1212;
constexpr int kVariableNameRequired = 1213;

// Chart texts.
constexpr int kLevelAxisTitle = 1300;
constexpr int kResponseAxisTitle = 1301;
constexpr int kDivisorNoteClose = 1302;
constexpr int kAxisStepsNotValid = 1303;

// Nested analysis report and level table.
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

// Nested analysis charts and stored results.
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

// Summary data dialogs. 9760 + kind: what the two-sample summary dialog compares.
constexpr int kTwoSampleKindMean = 9760;
constexpr int kTwoSampleKindSd = 9761;
constexpr int kTwoSampleKindProportion = 9762;
constexpr int kTwoSampleKindPoisson = 9763;

}  // namespace string_ids
