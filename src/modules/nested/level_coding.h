// Screening and level coding, the first half of ComputeNestedAnalysis.
#pragma once

#include "modules/nested/nested_analysis.h"

// Fills the included flags, level codes and sorted order of the cases, and of the results the
// used case count, grand mean, total sum of squares, level totals and level labels. Returns
// false with the results' status set when fewer than two cases take part or a factor has more
// levels than can be numbered.
bool ScreenAndCodeLevels(const NestedInput& input, NestedCaseArrays& cases, NestedResults& results);

// The level coding alone, for cases whose included flags are set: the level codes, the sorted
// order, and of the results the level totals, first cases and labels. Returns false with the
// results' status set when a factor has more levels than can be numbered.
bool CodeLevels(const NestedInput& input, NestedCaseArrays& cases, NestedResults& results);

// Whether value i of a factor is present: a number other than the missing value, a text that is
// not blank.
bool IsPresent(const FactorValues& factor, std::size_t i);
