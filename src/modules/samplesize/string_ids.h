// Numbers of the sample size module's resource strings that its code names.
#pragma once

namespace string_ids {

// Sample size report, power chart and refusals.
constexpr int kSampleSizeTwoSided = 9832;
// Here the upper side comes before the lower one, unlike the achieved half-width strings further
// down. Choose these by name, not by adding a sidedness code to the first.
constexpr int kSampleSizeUpperSided = 9833;
constexpr int kSampleSizeLowerSided = 9834;
constexpr int kPowerChartNeedsTwo = 9840;
constexpr int kPowerChartTitle = 9841;
// This and the next string are fragments of one line, "Level " and ", standard deviation ", with
// their spaces inside the text.
constexpr int kPowerChartLevel = 9842;
constexpr int kPowerChartStandardDeviation = 9843;
constexpr int kPowerChartMeanLabel = 9844;
constexpr int kPowerChartSdLabel = 9845;
constexpr int kPowerChartProportionLabel = 9846;
constexpr int kPowerChartPoissonLabel = 9847;
constexpr int kPowerAxisTitle = 9848;
// The text spells out the limit of 5, so it has to change together with kSmallExpectedCount.
constexpr int kSmallExpectationWarning = 9871;
constexpr int kSampleSizeTooLarge = 9872;
constexpr int kGivenSizeTooSmall = 9873;
constexpr int kSampleSizeSubtitle = 9879;
constexpr int kParameterLine = 9880;
// The four kind names follow the kind order that ByKind takes its arguments in, as do the
// precision, stated and alternative groups below.
constexpr int kKindMeanName = 9881;
constexpr int kKindSdName = 9882;
constexpr int kKindProportionName = 9883;
constexpr int kKindPoissonName = 9884;
constexpr int kPrecisionLine = 9885;
constexpr int kPrecisionOfMean = 9886;
constexpr int kPrecisionOfSd = 9887;
constexpr int kPrecisionOfProportion = 9888;
constexpr int kPrecisionOfPoisson = 9889;
// Starts a line that continues with a stated and an alternative string: "Power wanted (percent):
// 90; stated mean 10, alternative mean 12", followed by the mark for the side.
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
// Holds a %d and goes through FormatResString with the size, while the plain texts go through
// LoadResString.
constexpr int kSampleSizeResultFormat = 9904;
constexpr int kAchievedTwoSided = 9905;
constexpr int kAchievedLowerSided = 9906;
constexpr int kAchievedUpperSided = 9907;
constexpr int kPowerChartSizeFormat = 9908;

// Refusals of the computation and the options dialog.
constexpr int kImpossibleOptions = 9874;
constexpr int kPrecisionNotPositive = 9909;
constexpr int kRelativePrecisionNotPositive = 9910;
constexpr int kDifferenceOutOfRange = 9911;

// The alternative's side, after the alternative value.
constexpr int kAlternativeBelowMark = 9875;
constexpr int kAlternativeAboveMark = 9876;
constexpr int kAlternativeTwoSidedMark = 9877;

// The methods behind the figures.
constexpr int kMethodLine = 9849;
// The report adds a full stop after the method's name, so the method texts should not end in one.
constexpr int kMethodMeanPrecision = 9850;
constexpr int kMethodMeanPower = 9851;
constexpr int kMethodSdPrecision = 9852;
constexpr int kMethodSdPower = 9853;
constexpr int kMethodCountPrecision = 9854;
constexpr int kMethodProportionPower = 9855;
constexpr int kMethodPoissonPower = 9856;
constexpr int kExactPowerLine = 9857;
constexpr int kTestMean = 9858;
constexpr int kTestSd = 9859;
constexpr int kTestProportion = 9860;
constexpr int kTestPoisson = 9861;
constexpr int kExactSizeFormat = 9862;
// Replaces kExactSizeFormat when the exact size is flagged sawTooth. Both are given the same
// single integer, so their placeholders must agree.
constexpr int kExactSizeSawToothFormat = 9863;
// Printed in place of either format, and of the precision goals' one, when there is no exact size.
constexpr int kExactSizeNone = 9864;
constexpr int kExactIntervalLine = 9865;
constexpr int kIntervalMean = 9866;
constexpr int kIntervalSd = 9867;
constexpr int kIntervalProportion = 9868;
constexpr int kIntervalPoisson = 9869;
constexpr int kExactPrecisionSizeFormat = 9870;
// Joins two limits; kIntervalFrom and kIntervalUpTo each introduce a single one when the interval
// is one-sided.
constexpr int kIntervalTo = 9835;
constexpr int kIntervalHalfWidth = 9836;
constexpr int kIntervalFrom = 9837;
constexpr int kIntervalUpTo = 9838;
constexpr int kExactIntervalNone = 9839;
// The report continues this with the alternative and its side, a colon and the power.
constexpr int kExactPowerAgainst = 9912;

// The power chart's marks and its horizontal axis by kind.
constexpr int kChartStatedMark = 9913;
constexpr int kChartAlternativeMark = 9914;
constexpr int kChartTargetMark = 9915;
constexpr int kChartAxisMean = 9916;
constexpr int kChartAxisSd = 9917;
constexpr int kChartAxisProportion = 9918;
constexpr int kChartAxisPoisson = 9919;

// The module's name.
constexpr int kSampleSizeModuleName = 9878;

}  // namespace string_ids
