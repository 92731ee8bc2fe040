// The REML estimates of the variance components of a nested random model, or why there are none.
// Computed by nested_reml.h; a part of the analysis's results.
#pragma once

#include <vector>

// The iteration stops when the full Newton step would change no variance component by more than
// this fraction of the total variance and its predicted gain in log-likelihood is at most this
// fraction of the log-likelihood's size (1 + |logLik|); or when that gain is within the
// log-likelihood's rounding. At most kNestedRemlIterationCap iterations.
inline constexpr double kNestedRemlTolerance = 1.0e-10;
inline constexpr int kNestedRemlIterationCap = 200;

// Why there are no estimates.
enum class NestedRemlGap {
  kNone,
  kFewerThanTwoTopLevels,  // the outermost component cannot be told apart from the mean
  kSourceWithoutDf,        // a factor each of whose enclosing levels holds one level only
  kNoResidualDf,           // every innermost level holds one case
  kNoWithinVariation,      // the cases do not vary within the innermost levels
  kBadInput,               // counts, means or nesting that do not describe a design
  kOutOfMemory,
};

struct NestedRemlResult {
  NestedRemlGap gap = NestedRemlGap::kNone;
  int gapSource = -1;  // the factor of kSourceWithoutDf
  // Per source, the factors outermost first, then the residual.
  std::vector<double> components;
  std::vector<double> standardErrors;
  // 0 where a component has no standard error: one at 0, on the boundary of the parameter space,
  // where the likelihood's curvature does not give its sampling variance.
  std::vector<char> hasStandardError;
  int iterations = 0;
  bool converged = false;
  double logLik = 0.0;  // the REML log-likelihood at the estimates
  double tolerance = kNestedRemlTolerance;
  int iterationCap = kNestedRemlIterationCap;
};

// A short English description of a gap, for the texts and the tool's JSON.
const char* NestedRemlGapText(NestedRemlGap gap);
