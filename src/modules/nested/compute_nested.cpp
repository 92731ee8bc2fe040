// The nested analysis of an instance: the record's columns and blocks around
// ComputeNestedAnalysis (and ComputeNestedAnalysisFromCells). This file locks and fills; the
// computation knows nothing of records. The results go two ways: the record receives what its
// layout holds, and the whole value is kept as the slot's results, from which the outputs are
// formatted.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/blocks.h"
#include "common/resource_strings.h"
#include "modules/nested/analyse_nested.h"
#include "modules/nested/interval_level.h"
#include "modules/nested/level_labels.h"
#include "modules/nested/nested_analysis.h"
#include "modules/nested/nested_cell_moments.h"
#include "modules/nested/nested_cells.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/record.h"
#include "modules/nested/results_store.h"
#include "modules/nested/string_ids.h"
#include "plugin/library_state.h"
#include "plugin/status_codes.h"
#include "plugin/string_object.h"

namespace {

// Frees every work block that an earlier computation left in the record, the results included:
// they are not valid once a new computation starts, and freeing them first keeps the peak
// memory of a recomputation down to one set of blocks.
void FreeWorkBlocks(NestedRecordView record) {
  for (int k = nested_layout::kLevelLabelsColumn; k <= nested_layout::kResidualsColumn; ++k) {
    record.column(k).data() = FreeBlockIfSet(record.column(k).data());
  }
  for (int v = 0; v < nested_layout::kMaxNestedFactors; ++v) {
    record.levelCodes(v) = FreeBlockIfSet(record.levelCodes(v));
  }
  record.sortOrder() = FreeBlockIfSet(record.sortOrder());
}

// Allocates a block into a record field; false (status 2) when it cannot be had.
bool Allocate(NestedRecordView record, FieldRef<Handle> field, std::size_t bytes) {
  field = AllocBlock(bytes);
  if (field == 0) {
    record.statusCode() = kStatusNoMemory;
    return false;
  }
  return true;
}

// Allocates a block for the values of a vector and copies them in.
template <typename T>
bool Store(NestedRecordView record, FieldRef<Handle> field, const std::vector<T>& values) {
  if (!Allocate(record, field, values.size() * sizeof(T))) return false;
  LockedBlock<T> block(field);
  if (!block) {
    record.statusCode() = kStatusNoMemory;
    return false;
  }
  if (!values.empty()) std::memcpy(block.get(), values.data(), values.size() * sizeof(T));
  return true;
}

// True when a host column's block holds at least n values of its kind.
bool HoldsCases(ColumnEntryView column, std::size_t n) {
  std::size_t width =
      column.kind() == 'C' ? static_cast<std::size_t>(column.textWidth()) : sizeof(double);
  return column.data() != 0 && platform::BlockSize(column.data()) >= n * width;
}

// The per-level and per-source results into the record's blocks and fields. Results of more
// cases than 32 bits count have no 32-bit level counts and degrees of freedom: those two blocks
// stay empty (0), and the slot's results hold them.
bool StoreResults(NestedRecordView record, const NestedResults& results) {
  const int V = static_cast<int>(results.levelTotals.size());
  for (int v = 0; v < V; ++v) record.levelTotals(v) = static_cast<double>(results.levelTotals[v]);
  const bool counted = results.usedCases <= static_cast<std::uint64_t>(kMaxCountedCases);
  if (!Store(record, record.levelLabels(), results.levelLabels) ||
      (counted && !Store(record, record.levelCounts(), results.levelCounts)) ||
      !Store(record, record.levelMeans(), results.levelMeans) ||
      !Store(record, record.levelSDs(), results.levelSDs) ||
      !Store(record, record.meanSquares(), results.meanSquares) ||
      (counted && !Store(record, record.sourceDf(), results.sourceDf)) ||
      !Store(record, record.emsCoefficients(), results.emsCoefficients) ||
      !Store(record, record.varianceComponents(), results.varianceComponents)) {
    return false;
  }
  record.sourceCount() = results.sourceCount;
  record.residualsDegenerate() = results.residualsDegenerate ? 1 : 0;
  record.dominantSource() = results.dominantSource;
  record.dominantPercent() = results.dominantPercent;
  return true;
}

// The record's number of factors; 0 with the status set when there are more than the record has
// level-code entries for, or none at all (both refused before any block is touched).
int UsableFactorCount(NestedRecordView record) {
  const int factorCount = record.factorCount();
  if (factorCount > nested_layout::kMaxNestedFactors) {
    record.statusCode() = string_ids::kTooManyFactors;
    return 0;
  }
  if (factorCount < 1) {
    record.statusCode() = string_ids::kFactorRequired;
    return 0;
  }
  return factorCount;
}

// The per-case blocks of n cases (or cells) and V factors, in the order the record lists them:
// the cases included, each factor's level codes, the sort order and, for cases, the residuals.
bool AllocateCaseBlocks(NestedRecordView record, int V, std::size_t n, bool withResiduals) {
  if (!Allocate(record, record.includedCases(), n * sizeof(std::int32_t))) return false;
  for (int v = 0; v < V; ++v) {
    if (!Allocate(record, record.levelCodes(v), n * sizeof(std::int16_t))) return false;
  }
  if (!Allocate(record, record.sortOrder(), n * sizeof(std::int32_t))) return false;
  return !withResiduals || Allocate(record, record.residuals(), n * sizeof(double));
}

// The blocks a computation reads and fills, locked for as long as it runs: the factor columns'
// values, and the per-case blocks as the arrays the analysis fills. `locked` is false when one of
// them cannot be locked.
struct LockedCaseBlocks {
  LockedCaseBlocks(NestedRecordView record, int V, bool withResiduals)
      : included(record.includedCases()), order(record.sortOrder()) {
    locked = included && order;
    arrays.included = included.get();
    arrays.sortOrder = order.get();
    if (withResiduals) {
      residuals.emplace(record.residuals());
      locked = locked && *residuals;
      arrays.residuals = residuals->get();
    }
    factorBlocks.reserve(static_cast<std::size_t>(V));
    codeBlocks.reserve(static_cast<std::size_t>(V));
    for (int v = 0; v < V; ++v) {
      ColumnEntryView column = record.factorColumn(v);
      factorBlocks.emplace_back(column.data());
      locked = locked && factorBlocks.back();
      FactorValues factor;
      factor.kind = column.kind() == 'C' ? 'C' : 'N';
      factor.textWidth = column.textWidth();
      if (factor.kind == 'C') {
        factor.texts = factorBlocks.back().get();
      } else {
        factor.numbers = reinterpret_cast<const double*>(factorBlocks.back().get());
      }
      factors.push_back(factor);
      codeBlocks.emplace_back(record.levelCodes(v));
      locked = locked && codeBlocks.back();
      arrays.levelCodes.push_back(reinterpret_cast<std::uint16_t*>(codeBlocks.back().get()));
    }
  }

  LockedBlock<std::int32_t> included;
  LockedBlock<std::int32_t> order;
  std::optional<LockedBlock<double>> residuals;
  std::vector<LockedBlock<char>> factorBlocks;
  std::vector<LockedBlock<std::int16_t>> codeBlocks;
  std::vector<FactorValues> factors;  // outermost first, one value per case
  NestedCaseArrays arrays;
  bool locked = true;
};

// The names the results are reported under: the record's response, factors and remark.
void NameResults(NestedRecordView record, NestedResults& results) {
  results.response = ReadStringObject(record.responseColumn().name());
  results.remark = ReadStringObject(record.remarkText());
  results.factors.clear();
  for (int v = 0; v < record.factorsUsed(); ++v) {
    results.factors.push_back(ReadStringObject(record.factorColumn(v).name()));
  }
}

// The outcome of a computation into the record: its totals, its status, and when valid its
// results. Returns 1 for valid results.
int StoreOutcome(NestedRecordView record, const NestedResults& results) {
  record.usedCaseCount() = static_cast<double>(results.usedCases);
  if (results.usedCases >= 2) {
    record.grandMean() = results.grandMean;
    record.totalSS() = results.totalSS;
  }
  if (results.status == string_ids::kTooManyLevels && results.failedFactor >= 0) {
    // Named, as the factor the user must look at; the text goes where status 1008 finds it.
    Library().lastErrorText =
        FormatResString(string_ids::kFactorHasTooManyLevels,
                        ReadStringObject(record.factorColumn(results.failedFactor).name()));
    record.statusCode() = kStatusLastError;
    return 0;
  }
  if (results.status != 0) {
    record.statusCode() = results.status;
    return 0;
  }
  return StoreResults(record, results) ? 1 : 0;
}

// The outcome into the record, and valid results kept as the slot's, named and with the
// intervals at the slot's level.
int Conclude(int slot, NestedRecordView record, NestedResults& results) {
  if (StoreOutcome(record, results) == 0) return 0;
  NameResults(record, results);
  if (IntervalLevelOf(slot) != results.intervalLevel)
    SetIntervalLevel(results, IntervalLevelOf(slot));
  KeepSlotResults(slot, std::move(results));
  return 1;
}

// What a computation of a record comes to once its blocks are locked.
enum class Computed {
  kResults,    // the results are computed (their status says whether they are valid)
  kNotLocked,  // a block the computation reads could not be locked: nothing was computed
  kRefused,    // the source was refused, with the record's status set
};

// A computation of the instance in `slot`, the same whatever it computes from: the record's
// status and the slot's earlier results cleared, its factors checked, then `checkSource(record,
// n)` (a status other than 0 refuses the source of n cases) and the factor columns checked to
// hold n values, the per-case blocks (allocated anew) locked, `compute(record, n, blocks, results)`
// run on them, and its outcome stored. Returns 1 for valid results, else 0 with the cause in
// the record's status.
template <typename CheckSource, typename Compute>
int ComputeInstance(int slot, bool withResiduals, CheckSource checkSource, Compute compute) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return 0;
  NestedRecordView record(SlotTable[slot]);
  record.statusCode() = 0;
  ForgetSlotResults(slot);
  const int V = UsableFactorCount(record);
  if (V == 0) return 0;
  const std::size_t n = record.caseCount() > 0 ? static_cast<std::size_t>(record.caseCount()) : 0;
  record.factorsUsed() = V;
  // A host column shorter than the case count would be read past its end.
  int status = checkSource(record, n);
  for (int v = 0; v < V && status == 0; ++v) {
    if (!HoldsCases(record.factorColumn(v), n)) status = kStatusFailureCode1;
  }
  if (status != 0) {
    record.statusCode() = status;
    return 0;
  }

  FreeWorkBlocks(record);
  if (!AllocateCaseBlocks(record, V, n, withResiduals)) return 0;

  NestedResults results;
  Computed computed = Computed::kNotLocked;
  {
    LockedCaseBlocks blocks(record, V, withResiduals);
    if (blocks.locked) computed = compute(record, n, blocks, results);
  }
  // A block that cannot be locked is a handle the platform does not know.
  if (computed == Computed::kNotLocked) {
    record.statusCode() = kStatusFailureCode1;
    return 0;
  }
  if (computed == Computed::kRefused) return 0;
  return Conclude(slot, record, results);
}

}  // namespace

int ComputeNested(int slot) {
  const auto checkResponse = [](NestedRecordView record, std::size_t n) {
    if (record.responseColumn().kind() != 'N') return string_ids::kTextResponse;
    return HoldsCases(record.responseColumn(), n) ? 0 : kStatusFailureCode1;
  };
  return ComputeInstance(
      slot, true, checkResponse,
      [](NestedRecordView record, std::size_t n, LockedCaseBlocks& cases, NestedResults& results) {
        LockedBlock<double> response(record.responseColumn().data());
        if (!response) return Computed::kNotLocked;
        NestedInput input;
        input.caseCount = n;
        input.response = response.get();
        input.threads = LibraryThreadCount();
        input.factors = cases.factors;
        results = ComputeNestedAnalysis(input, cases.arrays);
        return Computed::kResults;
      });
}

// The record's cases are the cells: one summary and one value of every factor column each. The
// per-case blocks describe the cells; there are no residuals.
int ComputeNestedFromCells(int slot, const NestedCellSummaries& summaries) {
  const auto checkSummaries = [&summaries](NestedRecordView, std::size_t n) {
    const bool held = n == summaries.cellCount && summaries.counts != nullptr &&
                      summaries.means != nullptr && summaries.sumsOfSquares != nullptr;
    return held ? 0 : kStatusFailureCode1;
  };
  return ComputeInstance(
      slot, false, checkSummaries,
      [&summaries](NestedRecordView record, std::size_t n, LockedCaseBlocks& cells,
                   NestedResults& results) {
        NestedCellsInput input;
        input.cellCount = n;
        input.counts = summaries.counts;
        input.means = summaries.means;
        input.sumsOfSquares = summaries.sumsOfSquares;
        input.factors = cells.factors;
        const CellCheck check = CheckNestedCells(input, kMaxExactCellCases);
        if (check.fault != CellFault::kNone) {
          Library().lastErrorText =
              "Cell " + std::to_string(check.cell + 1) + ": " + CellFaultText(check.fault) + ".";
          record.statusCode() = kStatusLastError;
          return Computed::kRefused;
        }
        results = ComputeNestedAnalysisFromCells(input, cells.arrays, kMaxExactCellCases);
        return Computed::kResults;
      });
}

// The record's cases are the cells: one set of moments and one value of every factor each. The
// per-case blocks describe the cells; there are no residuals.
int ComputeNestedFromCellMoments(int slot, const CellMoments* moments, std::size_t cellCount) {
  const auto checkMoments = [moments, cellCount](NestedRecordView, std::size_t n) {
    return n == cellCount && moments != nullptr ? 0 : kStatusFailureCode1;
  };
  return ComputeInstance(
      slot, false, checkMoments,
      [moments](NestedRecordView, std::size_t n, LockedCaseBlocks& cells, NestedResults& results) {
        NestedCellMomentsInput input;
        input.cellCount = n;
        input.moments = moments;
        input.factors = cells.factors;
        results = ComputeNestedAnalysisFromCellMoments(input, cells.arrays);
        return Computed::kResults;
      });
}
