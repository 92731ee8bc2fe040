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
constexpr int kNoOptionsForOutput = 1100;
constexpr int kNoResults = 1101;
constexpr int kColumnNotInWorksheet = 1204;
constexpr int kNameNotWellFormed = 1207;
constexpr int kValueOutOfRange = 1210;
constexpr int kVariableNameRequired = 1213;
constexpr int kNoHelpFile = 1214;

// Chart texts.
constexpr int kDivisorNoteClose = 1302;
constexpr int kAxisStepsNotValid = 1303;

// Summary data dialogs. 9760 + kind: what the two-sample summary dialog compares.
constexpr int kTwoSampleKindMean = 9760;
constexpr int kTwoSampleKindSd = 9761;
constexpr int kTwoSampleKindProportion = 9762;
constexpr int kTwoSampleKindPoisson = 9763;

}  // namespace string_ids
