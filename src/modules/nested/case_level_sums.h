// The per-case half of the analysis proper: the screened cases summed into their levels, and
// their residuals. The cases are shared among the input's threads in ranges whose sums are
// added in range order, so that the results are the same for any number of threads.
#pragma once

#include "modules/nested/analyse_nested.h"
#include "modules/nested/nested_analysis.h"

// From the screened cases and their level codes: every level's count and shift, the innermost
// levels' shifted sums and sums of squares, and the residuals.
void AggregateCasesIntoLevels(const NestedInput& input, NestedCaseArrays& cases,
                              NestedResults& results, NestedLevelSums& sums);

// Whether every used case's residual equals `reference` (an exact fit); the screening says which
// cases are used, as a used case's residual may well equal kMissingValue. When so, the used
// cases' residuals are set to 0.0.
bool ZeroDegenerateResiduals(const NestedInput& input, NestedCaseArrays& cases, double reference);
