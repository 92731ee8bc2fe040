// What ends every analysis, of cases or of cell summaries, once its sources are known: the check
// that no sum left the range of doubles, the dominant source, the unbiased moment estimates, and
// each level's enclosing level and full name.
#pragma once

#include <vector>

#include "modules/nested/nested_analysis.h"

// Infinite or NaN sums set the status to kSumsOverflow and leave the rest undone.
void CompleteNestedResults(NestedResults& results);

// Each level's value in full, from its factor's values at the level's first case: a text as the
// factor holds it, a number in its shortest exact decimal form.
void NameLevels(const std::vector<FactorValues>& factors, NestedResults& results);
