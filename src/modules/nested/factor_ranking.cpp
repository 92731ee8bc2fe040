#include "modules/nested/factor_ranking.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Open-addressing table of the distinct keys met so far. Its size is a power of two above twice
// kMaxLevels, so probes stay short and the table stays in a processor's second-level cache.
constexpr std::size_t kTableSize = 1u << 16;
constexpr std::size_t kTableMask = kTableSize - 1;
constexpr std::uint16_t kEmptySlot = 0xFFFF;

inline std::uint64_t MixBits(std::uint64_t x) {
  // The finaliser of the splitmix64 generator: every input bit reaches the high bits that pick
  // the slot.
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x;
}

inline std::size_t SlotOf(std::uint64_t hash) {
  return static_cast<std::size_t>(hash >> 48) & kTableMask;
}

// Ids given in the order keys are first met, with the first case of each.
class FirstSeenIds {
 public:
  FirstSeenIds() : ids_(kTableSize, kEmptySlot) {}

  // The id of a 64-bit key, a new one when unseen; -1 when there would be more than kMaxLevels.
  int IdOf(std::uint64_t key, std::size_t caseIndex, std::vector<std::int32_t>& firstCase) {
    std::size_t slot = SlotOf(MixBits(key));
    while (ids_[slot] != kEmptySlot) {
      if (keys_[slot] == key) return ids_[slot];
      slot = (slot + 1) & kTableMask;
    }
    if (firstCase.size() == static_cast<std::size_t>(kMaxLevels)) return -1;
    ids_[slot] = static_cast<std::uint16_t>(firstCase.size());
    keys_[slot] = key;
    firstCase.push_back(static_cast<std::int32_t>(caseIndex));
    return ids_[slot];
  }

 private:
  std::vector<std::uint16_t> ids_;
  std::vector<std::uint64_t> keys_ = std::vector<std::uint64_t>(kTableSize);
};

// Replaces first-seen ids by ranks in ascending order of their keys, and puts the first cases
// in rank order.
template <typename Less>
void IdsToRanks(std::uint16_t* ranks, std::size_t n, std::vector<std::int32_t>& firstCase,
                Less less) {
  const std::size_t distinct = firstCase.size();
  std::vector<std::uint16_t> order(distinct);
  for (std::size_t i = 0; i < distinct; ++i) order[i] = static_cast<std::uint16_t>(i);
  std::sort(order.begin(), order.end(), less);
  std::vector<std::uint16_t> rankOfId(distinct);
  std::vector<std::int32_t> sortedFirst(distinct);
  for (std::size_t r = 0; r < distinct; ++r) {
    rankOfId[order[r]] = static_cast<std::uint16_t>(r);
    sortedFirst[r] = firstCase[order[r]];
  }
  firstCase.swap(sortedFirst);
  for (std::size_t i = 0; i < n; ++i) {
    if (ranks[i] != kExcludedRank) ranks[i] = rankOfId[ranks[i]];
  }
}

inline std::uint64_t NumericKey(double value) {
  if (std::isnan(value)) return 0x7FF8000000000000ull;  // every NaN is one value
  if (value == 0.0) value = 0.0;                        // -0.0 and 0.0 are one value
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Numeric order with the NaN value after the numbers.
inline bool NumericLess(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

// FNV-1a over a text's bytes, eight at a time.
inline std::uint64_t HashText(const char* text, int width) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  int i = 0;
  for (; i + 8 <= width; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + i, 8);
    hash = (hash ^ word) * 0x100000001B3ull;
  }
  for (; i < width; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * 0x100000001B3ull;
  return MixBits(hash);
}

}  // namespace

int RankNumericValues(const double* values, const std::int32_t* included, std::size_t n,
                      std::uint16_t* ranks, std::vector<std::int32_t>& firstCase) {
  firstCase.clear();
  FirstSeenIds ids;
  for (std::size_t i = 0; i < n; ++i) {
    if (included[i] == 0) {
      ranks[i] = kExcludedRank;
      continue;
    }
    int id = ids.IdOf(NumericKey(values[i]), i, firstCase);
    if (id < 0) return -1;
    ranks[i] = static_cast<std::uint16_t>(id);
  }
  IdsToRanks(ranks, n, firstCase, [&](std::uint16_t a, std::uint16_t b) {
    return NumericLess(values[firstCase[a]], values[firstCase[b]]);
  });
  return static_cast<int>(firstCase.size());
}

int RankTextValues(const char* data, int width, const std::int32_t* included, std::size_t n,
                   std::uint16_t* ranks, std::vector<std::int32_t>& firstCase) {
  firstCase.clear();
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  std::vector<std::uint16_t> ids(kTableSize, kEmptySlot);
  std::vector<std::uint32_t> tags(kTableSize);
  for (std::size_t i = 0; i < n; ++i) {
    if (included[i] == 0) {
      ranks[i] = kExcludedRank;
      continue;
    }
    const char* text = data + i * w;
    const std::uint64_t hash = HashText(text, static_cast<int>(w));
    const std::uint32_t tag = static_cast<std::uint32_t>(hash);
    std::size_t slot = SlotOf(hash);
    while (ids[slot] != kEmptySlot &&
           (tags[slot] != tag ||
            std::memcmp(data + static_cast<std::size_t>(firstCase[ids[slot]]) * w, text, w) != 0)) {
      slot = (slot + 1) & kTableMask;
    }
    if (ids[slot] == kEmptySlot) {
      if (firstCase.size() == static_cast<std::size_t>(kMaxLevels)) return -1;
      ids[slot] = static_cast<std::uint16_t>(firstCase.size());
      tags[slot] = tag;
      firstCase.push_back(static_cast<std::int32_t>(i));
    }
    ranks[i] = ids[slot];
  }
  IdsToRanks(ranks, n, firstCase, [&](std::uint16_t a, std::uint16_t b) {
    return std::memcmp(data + static_cast<std::size_t>(firstCase[a]) * w,
                       data + static_cast<std::size_t>(firstCase[b]) * w, w) < 0;
  });
  return static_cast<int>(firstCase.size());
}

int CodeNestedLevels(const std::uint16_t* parentCodes, std::uint16_t* ranks, int rankCount,
                     std::size_t n, std::vector<std::int32_t>& firstCase) {
  firstCase.clear();
  FirstSeenIds ids;
  // The pair (parent level, rank) as one key whose order is the pairs' lexicographic order.
  const std::uint64_t radix = static_cast<std::uint64_t>(rankCount);
  std::vector<std::uint64_t> keyOfId;
  keyOfId.reserve(1024);
  for (std::size_t i = 0; i < n; ++i) {
    if (ranks[i] == kExcludedRank) continue;
    const std::uint64_t key = parentCodes[i] * radix + ranks[i];
    const std::size_t before = firstCase.size();
    int id = ids.IdOf(key, i, firstCase);
    if (id < 0) return -1;
    if (firstCase.size() != before) keyOfId.push_back(key);
    ranks[i] = static_cast<std::uint16_t>(id);
  }
  IdsToRanks(ranks, n, firstCase,
             [&](std::uint16_t a, std::uint16_t b) { return keyOfId[a] < keyOfId[b]; });
  return static_cast<int>(firstCase.size());
}
