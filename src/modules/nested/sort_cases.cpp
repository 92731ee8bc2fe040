#include "modules/nested/sort_cases.h"

#include <vector>

#include "common/blocks.h"
#include "modules/nested/factor_ranking.h"
#include "plugin/library_state.h"
#include "plugin/nested_record.h"
#include "resources/string_ids.h"

namespace {

// Stable counting sort of the permutation in sortOrder by the cases' ranks, one pass to count
// and one to place. The sorted order goes into a new block, which replaces sortOrder.
int SortByRanks(int slot, std::size_t n, const std::uint16_t* ranks, int distinct, int ascending) {
  NestedRecordView record(SlotTable[slot]);
  Handle sorted = AllocBlock(n * sizeof(std::int32_t));
  if (sorted == 0) {
    record.statusCode() = 2;
    return 0;
  }
  // Bucket of a rank; the excluded cases' bucket comes after all others in either direction.
  auto bucket = [distinct, ascending](std::uint16_t rank) -> std::size_t {
    if (rank == kExcludedRank) return static_cast<std::size_t>(distinct);
    return static_cast<std::size_t>(ascending != 0 ? rank : distinct - 1 - rank);
  };
  std::vector<std::size_t> next(static_cast<std::size_t>(distinct) + 1, 0);
  for (std::size_t i = 0; i < n; ++i) ++next[bucket(ranks[i])];
  std::size_t position = 0;
  for (std::size_t& count : next) {
    std::size_t size = count;
    count = position;
    position += size;
  }
  {
    LockedBlock<std::int32_t> from(record.sortOrder());
    LockedBlock<std::int32_t> to(sorted);
    for (std::size_t i = 0; i < n; ++i) {
      std::int32_t c = from[i];
      to[next[bucket(ranks[c])]++] = c;
    }
  }
  FreeBlockIfSet(record.sortOrder());
  record.sortOrder() = sorted;
  return 1;
}

// Shared frame of both sorts: locks the included cases, ranks the values, sorts.
template <typename RankValues>
int SortOneFactor(int slot, int n, int ascending, std::uint16_t* ranks, RankValues rankValues) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr || n < 0) return 0;
  NestedRecordView record(SlotTable[slot]);
  std::size_t count = static_cast<std::size_t>(n);
  std::vector<std::uint16_t> ownRanks;
  if (ranks == nullptr) {
    ownRanks.resize(count);
    ranks = ownRanks.data();
  }
  int distinct;
  {
    LockedBlock<std::int32_t> included(record.includedCases());
    if (!included) {
      record.statusCode() = 2;
      return 0;
    }
    distinct = rankValues(included.get(), count, ranks);
  }
  if (distinct < 0) {
    record.statusCode() = string_ids::kTooManyLevels;
    return 0;
  }
  return SortByRanks(slot, count, ranks, distinct, ascending);
}

}  // namespace

int SortCases(const double* values, int slot, int n, int ascending, std::uint16_t* ranks) {
  return SortOneFactor(
      slot, n, ascending, ranks,
      [values](const std::int32_t* included, std::size_t count, std::uint16_t* out) {
        return RankNumericValues(values, included, count, out);
      });
}

int SortCasesByText(const char* data, int slot, int n, int textWidth, int ascending,
                    std::uint16_t* ranks) {
  return SortOneFactor(
      slot, n, ascending, ranks,
      [data, textWidth](const std::int32_t* included, std::size_t count, std::uint16_t* out) {
        return RankTextValues(data, textWidth, included, count, out);
      });
}
