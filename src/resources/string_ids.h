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

// Module names.
constexpr int kDistributionModuleName = 9701;

// Distribution module: messages, report, charts, family names, dialog captions and labels.
constexpr int kRowIncomplete = 9702;
constexpr int kUpperEndNotAbove = 9703;
constexpr int kRowNotAMember = 9704;
constexpr int kCountingRangeTooWide = 9705;
constexpr int kMissingValueTyped = 9706;
constexpr int kLabelMode = 9707;
constexpr int kDistributionReportHeading = 9710;
constexpr int kDistributionRowHeading = 9711;
constexpr int kDistributionMeanLabel = 9712;
constexpr int kDistributionSdLabel = 9713;
constexpr int kDistributionSkewnessLabel = 9714;
constexpr int kDistributionRangeLabel = 9715;
constexpr int kDistributionUndefined = 9716;
constexpr int kDistributionValuesHeading = 9717;
constexpr int kDistributionProbabilitiesHeading = 9718;
constexpr int kDistributionValuesColumns = 9719;
constexpr int kDistributionProbabilityColumns = 9720;
constexpr int kDistributionQuantilesHeading = 9721;
constexpr int kDistributionQuantileColumns = 9722;
constexpr int kDistributionTableHeading = 9723;
constexpr int kDistributionTableColumns = 9724;
constexpr int kDistributionTableProbabilityColumns = 9725;
constexpr int kDistributionNoValues = 9726;
constexpr int kDensityChartTitle = 9727;
constexpr int kProbabilityChartTitle = 9728;
constexpr int kCdfChartTitle = 9729;
constexpr int kFamilyNameBernoulli = 9730;
constexpr int kFamilyNameBinomial = 9731;
constexpr int kFamilyNameDiscreteUniform = 9732;
constexpr int kFamilyNameGeometric = 9733;
constexpr int kFamilyNameNegativeBinomial = 9734;
constexpr int kFamilyNamePoisson = 9735;
constexpr int kFamilyNameBeta = 9736;
constexpr int kFamilyNameChiSquare = 9737;
constexpr int kFamilyNameErlang = 9738;
constexpr int kFamilyNameExponential = 9739;
constexpr int kFamilyNameSmallestExtremeValue = 9740;
constexpr int kFamilyNameF = 9741;
constexpr int kFamilyNameGamma = 9742;
constexpr int kFamilyNameLaplace = 9743;
constexpr int kFamilyNameLogistic = 9744;
constexpr int kFamilyNameLognormal = 9745;
constexpr int kFamilyNameNormal = 9746;
constexpr int kFamilyNamePareto = 9747;
constexpr int kFamilyNameStudentT = 9748;
constexpr int kFamilyNameTriangular = 9749;
constexpr int kFamilyNameUniform = 9750;
constexpr int kFamilyNameWeibull = 9751;
constexpr int kQuantileChartTitle = 9752;
constexpr int kSurvivalChartTitle = 9753;
constexpr int kHazardChartTitle = 9754;
constexpr int kProbabilityAxisTitle = 9755;
constexpr int kValueAxisTitle = 9756;
constexpr int kValuesDialogCaption = 9757;
constexpr int kPercentsDialogCaption = 9758;
constexpr int kPointCountDialogCaption = 9759;
// 9760 + kind: what the two-sample summary dialog compares.
constexpr int kTwoSampleKindMean = 9760;
constexpr int kTwoSampleKindSd = 9761;
constexpr int kTwoSampleKindProportion = 9762;
constexpr int kTwoSampleKindPoisson = 9763;
constexpr int kCaptionBinomial = 9766;
constexpr int kLabelBinomialProbability = 9767;
constexpr int kLabelTrials = 9768;
constexpr int kCaptionDiscreteUniform = 9769;
constexpr int kLabelLowest = 9770;
constexpr int kLabelHighest = 9771;
constexpr int kCaptionNegativeBinomial = 9772;
constexpr int kLabelSuccessProbability = 9773;
constexpr int kLabelSuccesses = 9774;
constexpr int kCaptionBeta = 9775;
constexpr int kLabelBetaA = 9776;
constexpr int kLabelBetaB = 9777;
constexpr int kCaptionErlang = 9778;
constexpr int kLabelShape = 9779;
constexpr int kLabelRateOrScale = 9780;
constexpr int kCaptionSmallestExtremeValue = 9781;
constexpr int kLabelLocation = 9782;
constexpr int kCaptionF = 9783;
constexpr int kLabelNumeratorDf = 9784;
constexpr int kLabelDenominatorDf = 9785;
constexpr int kCaptionGamma = 9786;
constexpr int kCaptionLaplace = 9787;
constexpr int kLabelMeanOrLocation = 9788;
constexpr int kCaptionLogistic = 9789;
constexpr int kLabelStandardDeviation = 9790;
constexpr int kCaptionLognormal = 9791;
constexpr int kCaptionNormal = 9792;
constexpr int kCaptionUniform = 9793;
constexpr int kCaptionWeibull = 9794;
constexpr int kCaptionBernoulli = 9795;
constexpr int kLabelProbability = 9796;
constexpr int kCaptionGeometric = 9797;
constexpr int kCaptionPoisson = 9798;
constexpr int kCaptionChiSquare = 9799;
constexpr int kLabelDegreesOfFreedom = 9800;
constexpr int kCaptionExponential = 9801;
constexpr int kCaptionStudentT = 9802;
constexpr int kCaptionPareto = 9803;

}  // namespace string_ids
