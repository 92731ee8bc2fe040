// The analysis proper, the second half of ComputeNestedAnalysis.
#pragma once

#include "modules/nested/nested_analysis.h"

// From the screened cases and their level codes: the level counts, means and standard
// deviations, the residuals, the sources' degrees of freedom and mean squares, the
// expected-mean-square coefficients and the variance components. Returns false with the
// results' status set when the level counts do not nest.
bool AnalyseNestedLevels(const NestedInput& input, NestedCaseArrays& cases, NestedResults& results);
