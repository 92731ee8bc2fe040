// Restricted maximum likelihood (REML) estimates of the variance components of the nested random
// model y = mu + a_i + b_ij + c_ijk + ... + e, from the innermost levels' counts and means, the
// pooled within-level sum of squares and the nesting of the levels. The within-level deviations
// enter only through their sum of squares, so the estimates are those of the model fitted to the
// cases themselves, at a cost that grows with the number of levels, not of cases.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/nested/nested_reml_result.h"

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

struct NestedResults;

// The same from the results of the analysis (the nesting recovered from the level counts). With
// one case per innermost level (no residual source, more than one factor) the innermost factor's
// source is the residual of the model, which is then that of the enclosing factors, as
// y ~ 1 + (1|a/b) treats such data; its components come first, the residual's last.
NestedRemlResult EstimateNestedReml(const NestedResults& results);
