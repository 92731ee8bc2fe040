// What the module reads back of an instance's record beside the slot's results: the per-case
// results, which the computation writes into the record's blocks rather than into the results
// value, and, for an instance without results, the names and the status the record holds.
#pragma once

#include <functional>
#include <vector>

#include "modules/nested/nested_results.h"

struct NestedCaseResults {
  // Per case (per cell, from cell summaries): whether it took part, its innermost level's
  // position among all levels (-1 for a case left out), and its residual (none from cells).
  std::vector<char> used;
  std::vector<int> innermostLevel;
  std::vector<double> residuals;
};

// The per-case results of the slot's last computation; empty when there are none.
NestedCaseResults ReadCaseResults(int slot);

// The same, case by case in their order, read from the record's blocks in place: each(used,
// innermostLevel, residual), residual null when there are none (from cell summaries). Nothing
// when there are no results. A writer of every case's values holds none of them this way.
void ForEachCaseResult(
    int slot,
    const std::function<void(bool used, int innermostLevel, const double* residual)>& each);

// Results that carry only the record's status, the cases its screening found and its names (the
// response, the factors analysed or, before any analysis, listed, and the remark): what the
// outputs say of an instance without valid results.
NestedResults RecordNames(int slot);
