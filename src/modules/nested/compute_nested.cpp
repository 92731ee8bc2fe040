// The first half of the nested analysis: screening of the cases, ordering by the factors,
// numbering of the levels of every factor within the levels that enclose it, and the labels of
// the levels. The analysis proper follows in AnalyseNested.
#include <vector>

#include "common/blocks.h"
#include "common/missing_value.h"
#include "modules/nested/case_order.h"
#include "modules/nested/factor_ranking.h"
#include "modules/nested/level_labels.h"
#include "modules/nested/nested_module.h"
#include "plugin/library_state.h"
#include "plugin/nested_record.h"
#include "plugin/status_codes.h"
#include "resources/string_ids.h"

namespace {

// One factor's data, locked for the computation.
struct FactorData {
  char kind = 'N';
  int textWidth = 0;
  const double* numbers = nullptr;
  const char* texts = nullptr;
};

// Frees every work block that an earlier computation left in the record, the results included:
// they are not valid once a new computation starts, and freeing them first keeps the peak
// memory of a recomputation down to one set of blocks.
void FreeWorkBlocks(NestedRecordView record) {
  for (int k = record_layout::kLevelLabelsColumn; k <= record_layout::kResidualsColumn; ++k) {
    record.column(k).data() = FreeBlockIfSet(record.column(k).data());
  }
  for (int v = 0; v < record_layout::kMaxNestedFactors; ++v) {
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

// True when a host column's block holds at least n values of its kind.
bool HoldsCases(ColumnEntryView column, std::size_t n) {
  std::size_t width =
      column.kind() == 'C' ? static_cast<std::size_t>(column.textWidth()) : sizeof(double);
  return column.data() != 0 && platform::BlockSize(column.data()) >= n * width;
}

// A blank text value, read in place (the same test as IsBlankText, without making a string of
// every case's value).
bool IsBlankValue(const char* text, int width) {
  for (int i = 0; i < width && text[i] != '\0'; ++i) {
    char c = text[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

}  // namespace

int ComputeNested(int slot) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return 0;
  NestedRecordView record(SlotTable[slot]);
  record.statusCode() = 0;
  const int factorCount = record.factorCount();
  // More factors than the record has level-code entries for, or none at all, cannot be
  // analysed; both are refused before any block is touched.
  if (factorCount > record_layout::kMaxNestedFactors) {
    record.statusCode() = string_ids::kTooManyFactors;
    return 0;
  }
  if (factorCount < 1) {
    record.statusCode() = string_ids::kFactorRequired;
    return 0;
  }
  const int V = factorCount;
  const std::size_t n = record.caseCount() > 0 ? static_cast<std::size_t>(record.caseCount()) : 0;
  record.factorsUsed() = V;
  if (record.responseColumn().kind() != 'N') {
    record.statusCode() = string_ids::kTextResponse;
    return 0;
  }
  // A host column shorter than the case count would be read past its end.
  bool columnsHoldCases = HoldsCases(record.responseColumn(), n);
  for (int v = 0; v < V; ++v)
    columnsHoldCases = columnsHoldCases && HoldsCases(record.factorColumn(v), n);
  if (!columnsHoldCases) {
    record.statusCode() = kStatusFailureCode1;
    return 0;
  }

  FreeWorkBlocks(record);
  if (!Allocate(record, record.includedCases(), n * sizeof(std::int32_t))) return 0;
  for (int v = 0; v < V; ++v) {
    if (!Allocate(record, record.levelCodes(v), n * sizeof(std::int16_t))) return 0;
  }
  if (!Allocate(record, record.sortOrder(), n * sizeof(std::int32_t))) return 0;

  LockedBlock<double> response(record.responseColumn().data());
  std::vector<FactorData> factors(static_cast<std::size_t>(V));
  std::vector<LockedBlock<char>> factorBlocks;
  factorBlocks.reserve(static_cast<std::size_t>(V));
  for (int v = 0; v < V; ++v) {
    ColumnEntryView column = record.factorColumn(v);
    factorBlocks.emplace_back(column.data());
    FactorData& factor = factors[v];
    factor.kind = column.kind() == 'C' ? 'C' : 'N';
    factor.textWidth = column.textWidth();
    if (factor.kind == 'C') {
      factor.texts = factorBlocks.back().get();
    } else {
      factor.numbers = reinterpret_cast<const double*>(factorBlocks.back().get());
    }
  }

  // Screening: a case takes part when its response and every factor are present.
  LockedBlock<std::int32_t> included(record.includedCases());
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    bool present = response[i] != kMissingValue;
    for (int v = 0; v < V && present; ++v) {
      const FactorData& factor = factors[v];
      present = factor.kind == 'C'
                    ? !IsBlankValue(factor.texts + i * factor.textWidth, factor.textWidth)
                    : factor.numbers[i] != kMissingValue;
    }
    included[i] = present ? 1 : 0;
    m += present ? 1 : 0;
  }
  record.usedCaseCount() = static_cast<double>(m);
  if (m < 2) {
    record.statusCode() = string_ids::kTooFewCases;
    return 0;
  }

  // Mean and total sum of squares, summed as deviations from the first used response so that
  // large values close together lose no digits to the size of the sum.
  double shift = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (included[i] != 0) {
      shift = response[i];
      break;
    }
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (included[i] != 0) sum += response[i] - shift;
  }
  const double meanDeviation = sum / static_cast<double>(m);
  double totalSS = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (included[i] == 0) continue;
    double d = (response[i] - shift) - meanDeviation;
    totalSS += d * d;
  }
  record.grandMean() = shift + meanDeviation;
  record.totalSS() = totalSS;

  // Level coding: each factor's values become dense ranks, and the ranks of factor v together
  // with the levels of factor v-1 become the levels of factor v, numbered in sorted order. The
  // ranks and then the codes live in the level-code blocks.
  std::vector<LockedBlock<std::int16_t>> codeBlocks;
  codeBlocks.reserve(static_cast<std::size_t>(V));
  std::vector<std::uint16_t*> codes(static_cast<std::size_t>(V));
  for (int v = 0; v < V; ++v) {
    codeBlocks.emplace_back(record.levelCodes(v));
    codes[v] = reinterpret_cast<std::uint16_t*>(codeBlocks.back().get());
  }
  std::vector<int> levels(static_cast<std::size_t>(V), 0);
  std::vector<std::vector<std::int32_t>> firstCases(static_cast<std::size_t>(V));
  for (int v = 0; v < V; ++v) {
    const FactorData& factor = factors[v];
    int ranks = factor.kind == 'C'
                    ? RankTextValues(factor.texts, factor.textWidth, included.get(), n, codes[v],
                                     firstCases[v])
                    : RankNumericValues(factor.numbers, included.get(), n, codes[v], firstCases[v]);
    levels[v] = ranks < 0 || v == 0
                    ? ranks
                    : CodeNestedLevels(codes[v - 1], codes[v], ranks, n, firstCases[v]);
    if (levels[v] < 0) {
      record.statusCode() = string_ids::kTooManyLevels;
      return 0;
    }
  }
  // Cases left out keep the code kExcludedRank, which reads as -1 in the level-code blocks.
  {
    LockedBlock<std::int32_t> order(record.sortOrder());
    OrderCasesByLevels(codes[V - 1], levels[V - 1], n, order.get());
  }

  // Labels of the levels, end to end: factor 0's levels first, then factor 1's, and so on.
  std::size_t levelSum = 0;
  for (int v = 0; v < V; ++v) levelSum += static_cast<std::size_t>(levels[v]);
  if (!Allocate(record, record.levelLabels(), levelSum * kLevelLabelWidth)) return 0;
  {
    LockedBlock<char> labels(record.levelLabels());
    char* entry = labels.get();
    for (int v = 0; v < V; ++v) {
      record.levelTotals(v) = static_cast<double>(levels[v]);
      const FactorData& factor = factors[v];
      for (std::int32_t c : firstCases[v]) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (factor.kind == 'C') {
          WriteTextLabel(entry, factor.texts + i * factor.textWidth, factor.textWidth);
        } else {
          WriteNumericLabel(entry, factor.numbers[i]);
        }
        entry += kLevelLabelWidth;
      }
    }
  }
  codeBlocks.clear();
  included.Unlock();
  factorBlocks.clear();
  response.Unlock();

  // Result blocks, sized from n, V and the number of levels L.
  const std::size_t L = levelSum;
  const std::size_t sources = static_cast<std::size_t>(V) + 1;
  if (!Allocate(record, record.levelCounts(), L * sizeof(std::int32_t)) ||
      !Allocate(record, record.levelMeans(), L * sizeof(double)) ||
      !Allocate(record, record.levelSDs(), L * sizeof(double)) ||
      !Allocate(record, record.meanSquares(), sources * sizeof(double)) ||
      !Allocate(record, record.sourceDf(), sources * sizeof(std::int32_t)) ||
      !Allocate(record, record.emsCoefficients(), sources * sources * sizeof(double)) ||
      !Allocate(record, record.varianceComponents(), sources * sizeof(double)) ||
      !Allocate(record, record.residuals(), n * sizeof(double))) {
    return 0;
  }
  AnalyseNested(slot);
  return 1;
}
