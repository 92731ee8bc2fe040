// F tests of the factor sources of a nested random model. The denominator of source i is the
// combination of the inner mean squares whose expectation equals source i's expected mean square
// without its own component; its degrees of freedom come from Satterthwaite's formula. On a
// balanced design that combination is the next inner mean square alone.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/nested/nested_analysis.h"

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

// One test per factor source (sources 0 .. factorCount-1). The arrays are laid out as
// NestedResults' meanSquares, sourceDf and emsCoefficients.
std::vector<SourceTest> ComputeSourceTests(const double* meanSquares, const std::int32_t* sourceDf,
                                           const double* ems, int sourceCount, int factorCount);
// The same with the degrees of freedom held as doubles (which may exceed 2^31).
std::vector<SourceTest> ComputeSourceTests(const double* meanSquares, const double* sourceDf,
                                           const double* ems, int sourceCount, int factorCount);
std::vector<SourceTest> ComputeSourceTests(const NestedResults& results);

// A short English description of a gap, for the tool's text and JSON.
const char* SourceTestGapText(SourceTestGap gap);
