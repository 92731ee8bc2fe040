// The F test of one factor source of a nested random model: what the test found, or why there is
// none. Computed by source_tests.h; a part of the analysis's results.
#pragma once

#include <vector>

// Why a source has no test.
enum class SourceTestGap {
  kNone,                   // the test exists
  kNoDegreesOfFreedom,     // the source itself has no degrees of freedom
  kNoInnerSource,          // the innermost source, with no residual beneath it
  kNoMatchingCombination,  // no combination of the inner mean squares has the expectation
  kDenominatorNotPositive,
  kDenominatorDfBelowOne,  // Satterthwaite's df below 1, where the F distribution is undefined
};

struct SourceTest {
  int source = 0;
  SourceTestGap gap = SourceTestGap::kNone;
  double numeratorMs = 0.0;
  int numeratorDf = 0;
  // Per source, the coefficient of its mean square in the denominator (0 for the source itself
  // and the outer ones). Filled whenever the combination exists, even when the test does not.
  std::vector<double> coefficients;
  double denominatorMs = 0.0;
  double denominatorDf = 0.0;
  double f = 0.0;
  double p = 0.0;  // Pr(F >= f) under the hypothesis that the source's component is 0
};

// A short English description of a gap, for the texts and the tool's JSON.
const char* SourceTestGapText(SourceTestGap gap);
