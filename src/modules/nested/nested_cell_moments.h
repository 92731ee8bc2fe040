// The nested analysis from the moments of the innermost cells (count, shift, shifted sum and sum
// of squares of each cell's cases), as a pass over the cases that keeps no case gives them. The
// cells are in the order of their first cases, and each cell's shift is the response of its
// first case, so that every level's shift is the one the analysis of the cases takes and the
// results agree with it to the rounding of the sums.
#pragma once

#include <cstddef>
#include <vector>

#include "modules/nested/cell_moments.h"
#include "modules/nested/nested_analysis.h"

struct NestedCellMomentsInput {
  std::size_t cellCount = 0;
  std::vector<FactorValues> factors;     // outermost first, one value per cell
  const CellMoments* moments = nullptr;  // per cell, in the order of the cells' first cases
};

// The analysis from the cells. A cell with a missing factor value or no cases takes no part;
// cells with the same factor values are joined into one innermost level, in their order. The
// cell arrays (cellCount elements: included flags, level codes, sorted order) are filled as
// ComputeNestedAnalysis fills a case's; there are no residuals (cells.residuals is not used).
NestedResults ComputeNestedAnalysisFromCellMoments(const NestedCellMomentsInput& input,
                                                   NestedCaseArrays& cells);

// The computation of an instance from cell moments instead of its cases: the record is filled
// as ComputeNested fills it, with the cells as its cases (its factor columns the cells' values)
// and no residuals. Returns 1 when results were produced, 0 with the cause in statusCode.
int ComputeNestedFromCellMoments(int slot, const CellMoments* moments, std::size_t cellCount);
