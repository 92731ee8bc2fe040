// Restricted maximum likelihood (REML) estimates of the variance components of the nested random
// model y = mu + a_i + b_ij + c_ijk + ... + e, from the innermost levels' counts and means, the
// pooled within-level sum of squares and the nesting of the levels. The within-level deviations
// enter only through their sum of squares, so the estimates are those of the model fitted to the
// cases themselves, at a cost that grows with the number of levels, not of cases.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/nested/nested_analysis.h"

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

// factorCount factors; levelTotals[v] levels of factor v; the per-level arrays hold every
// factor's levels end to end, factor 0's first. parents[t] is the position (in those arrays) of
// level t's enclosing level, -1 for factor 0. Only the innermost factor's counts and means are
// read. residualDf must equal the number of cases less the number of innermost levels.
NestedRemlResult EstimateNestedReml(int factorCount, const int* levelTotals, const int* parents,
                                    const std::int32_t* levelCounts, const double* levelMeans,
                                    double residualSS, double residualDf);
// The same with the counts held as doubles (whole numbers, exact up to 2^53).
NestedRemlResult EstimateNestedReml(int factorCount, const int* levelTotals, const int* parents,
                                    const double* levelCounts, const double* levelMeans,
                                    double residualSS, double residualDf);

// The same from the results of the analysis of the cases (the nesting recovered from the level
// counts); kNoResidualDf when the analysis has no residual source.
NestedRemlResult EstimateNestedReml(const NestedResults& results);

// A short English description of a gap, for the tool's text and JSON.
const char* NestedRemlGapText(NestedRemlGap gap);
