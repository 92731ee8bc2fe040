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
constexpr int kLogAxisNeedsPositiveLow = 1023;
constexpr int kTooManyAxisIntervals = 1024;
constexpr int kVariableNameRejected = 1025;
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

// Sample size report, power chart and refusals.
constexpr int kSampleSizeTwoSided = 9832;
constexpr int kSampleSizeUpperSided = 9833;
constexpr int kSampleSizeLowerSided = 9834;
constexpr int kPowerChartNeedsTwo = 9840;
constexpr int kPowerChartTitle = 9841;
constexpr int kPowerChartLevel = 9842;
constexpr int kPowerChartStandardDeviation = 9843;
constexpr int kPowerChartMeanLabel = 9844;
constexpr int kPowerChartSdLabel = 9845;
constexpr int kPowerChartProportionLabel = 9846;
constexpr int kPowerChartPoissonLabel = 9847;
constexpr int kPowerAxisTitle = 9848;
constexpr int kSmallExpectationWarning = 9871;
constexpr int kSampleSizeTooLarge = 9872;
constexpr int kGivenSizeTooSmall = 9873;
constexpr int kSampleSizeSubtitle = 9879;
constexpr int kParameterLine = 9880;
constexpr int kKindMeanName = 9881;
constexpr int kKindSdName = 9882;
constexpr int kKindProportionName = 9883;
constexpr int kKindPoissonName = 9884;
constexpr int kPrecisionLine = 9885;
constexpr int kPrecisionOfMean = 9886;
constexpr int kPrecisionOfSd = 9887;
constexpr int kPrecisionOfProportion = 9888;
constexpr int kPrecisionOfPoisson = 9889;
constexpr int kPowerLine = 9890;
constexpr int kStatedMean = 9891;
constexpr int kStatedSd = 9892;
constexpr int kStatedProportion = 9893;
constexpr int kStatedPoisson = 9894;
constexpr int kAlternativeMean = 9895;
constexpr int kAlternativeSd = 9896;
constexpr int kAlternativeProportion = 9897;
constexpr int kAlternativePoisson = 9898;
constexpr int kGivenSizeLine = 9899;
constexpr int kConfidenceLine = 9900;
constexpr int kTestLine = 9901;
constexpr int kSignificanceLine = 9902;
constexpr int kObservationSdLine = 9903;
constexpr int kSampleSizeResultFormat = 9904;
constexpr int kAchievedTwoSided = 9905;
constexpr int kAchievedLowerSided = 9906;
constexpr int kAchievedUpperSided = 9907;
constexpr int kPowerChartSizeFormat = 9908;

// Module names.
constexpr int kDistributionModuleName = 9701;
constexpr int kSampleSizeModuleName = 9878;

}  // namespace string_ids
