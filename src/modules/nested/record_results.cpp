#include "modules/nested/record_results.h"

#include <cmath>

#include "common/blocks.h"
#include "modules/nested/factor_ranking.h"
#include "modules/nested/record.h"
#include "modules/nested/results_store.h"
#include "plugin/library_state.h"
#include "plugin/status_codes.h"
#include "plugin/string_object.h"

NestedCaseResults ReadCaseResults(int slot) {
  NestedCaseResults cases;
  const NestedResults* results = SlotResults(slot);
  const std::size_t n = results != nullptr ? results->caseCount : 0;
  cases.used.reserve(n);
  cases.innermostLevel.reserve(n);
  ForEachCaseResult(slot, [&cases, n](bool used, int innermostLevel, const double* residual) {
    cases.used.push_back(used ? 1 : 0);
    cases.innermostLevel.push_back(innermostLevel);
    if (residual == nullptr) return;
    if (cases.residuals.empty()) cases.residuals.reserve(n);
    cases.residuals.push_back(*residual);
  });
  return cases;
}

void ForEachCaseResult(int slot, const std::function<void(bool, int, const double*)>& each) {
  const NestedResults* results = SlotResults(slot);
  if (results == nullptr || results->status != 0 || results->levelTotals.empty()) return;
  const NestedRecordView record(SlotTable[slot]);
  const int V = static_cast<int>(results->levelTotals.size());
  const std::size_t n = results->caseCount;
  LockedBlock<std::int32_t> included(record.includedCases());
  LockedBlock<std::uint16_t> codes(record.levelCodes(V - 1));
  if (!included || !codes || included.count() < n || codes.count() < n) return;
  const int first = FirstLevelOf(*results, V - 1);
  const Handle residualsBlock = results->fromCells ? Handle{0} : Handle(record.residuals());
  LockedBlock<double> residuals(residualsBlock);
  const bool withResiduals = residuals && residuals.count() >= n;
  for (std::size_t i = 0; i < n; ++i) {
    const bool used = included[i] != 0 && codes[i] != kExcludedRank;
    each(used, used ? first + codes[i] : -1, withResiduals ? &residuals[i] : nullptr);
  }
}

NestedResults RecordNames(int slot) {
  NestedResults names;
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) {
    names.status = kStatusFailureCode1;
    return names;
  }
  const NestedRecordView record(SlotTable[slot]);
  names.status = record.statusCode() != 0 ? record.statusCode() : kStatusFailureCode1;
  names.response = ReadStringObject(record.responseColumn().name());
  names.remark = ReadStringObject(record.remarkText());
  int count = record.factorsUsed() > 0 ? record.factorsUsed() : record.factorCount();
  if (count < 0) count = 0;
  if (count > nested_layout::kMaxNestedFactors) count = nested_layout::kMaxNestedFactors;
  for (int v = 0; v < count; ++v) {
    names.factors.push_back(ReadStringObject(record.factorColumn(v).name()));
  }
  const double used = record.usedCaseCount();
  names.usedCases = used > 0.0 && std::isfinite(used) ? static_cast<std::uint64_t>(used) : 0;
  return names;
}
