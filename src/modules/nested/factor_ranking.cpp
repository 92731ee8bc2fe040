#include "modules/nested/factor_ranking.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Open-addressing table of the distinct values met so far. Its size is a power of two above
// twice kMaxLevels, so probes stay short and the table fits in a processor's second-level cache.
constexpr std::size_t kTableSize = 1u << 16;
constexpr std::uint16_t kEmptySlot = 0xFFFF;

inline std::uint64_t MixBits(std::uint64_t x) {
  // The finaliser of a 64-bit multiplicative hash (splitmix64): every input bit reaches the
  // high bits that pick the slot.
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x;
}

inline std::uint64_t KeyBits(double value) {
  if (value == 0.0) value = 0.0;  // -0.0 and 0.0 are one value
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Numeric order with every NaN after the numbers (NaNs count as one value).
inline bool NumericLess(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

// Replaces first-seen ids by ranks in ascending order of the distinct values.
template <typename Less>
void IdsToRanks(std::uint16_t* ranks, std::size_t n, int distinct, Less less) {
  std::vector<std::uint16_t> order(static_cast<std::size_t>(distinct));
  for (int i = 0; i < distinct; ++i) order[i] = static_cast<std::uint16_t>(i);
  std::sort(order.begin(), order.end(), less);
  std::vector<std::uint16_t> rankOfId(static_cast<std::size_t>(distinct));
  for (int r = 0; r < distinct; ++r) rankOfId[order[r]] = static_cast<std::uint16_t>(r);
  for (std::size_t i = 0; i < n; ++i) {
    if (ranks[i] != kExcludedRank) ranks[i] = rankOfId[ranks[i]];
  }
}

}  // namespace

int RankNumericValues(const double* values, const std::int32_t* included, std::size_t n,
                      std::uint16_t* ranks) {
  std::vector<std::uint64_t> keys(kTableSize);
  std::vector<std::uint16_t> ids(kTableSize, kEmptySlot);
  std::vector<double> distinctValues;
  distinctValues.reserve(1024);
  const std::size_t mask = kTableSize - 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (included[i] == 0) {
      ranks[i] = kExcludedRank;
      continue;
    }
    double value = values[i];
    std::uint64_t key = std::isnan(value) ? 0x7FF8000000000000ull : KeyBits(value);
    std::size_t slot = static_cast<std::size_t>(MixBits(key) >> 48) & mask;
    while (ids[slot] != kEmptySlot && keys[slot] != key) slot = (slot + 1) & mask;
    if (ids[slot] == kEmptySlot) {
      if (distinctValues.size() == static_cast<std::size_t>(kMaxLevels)) return -1;
      ids[slot] = static_cast<std::uint16_t>(distinctValues.size());
      keys[slot] = key;
      distinctValues.push_back(value);
    }
    ranks[i] = ids[slot];
  }
  int distinct = static_cast<int>(distinctValues.size());
  IdsToRanks(ranks, n, distinct, [&](std::uint16_t a, std::uint16_t b) {
    return NumericLess(distinctValues[a], distinctValues[b]);
  });
  return distinct;
}

namespace {

// FNV-1a over the value's bytes, eight at a time.
inline std::uint64_t HashText(const char* text, int width) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  int i = 0;
  for (; i + 8 <= width; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + i, 8);
    hash = (hash ^ word) * 0x100000001B3ull;
  }
  for (; i < width; ++i) {
    hash = (hash ^ static_cast<unsigned char>(text[i])) * 0x100000001B3ull;
  }
  return MixBits(hash);
}

}  // namespace

int RankTextValues(const char* data, int width, const std::int32_t* included, std::size_t n,
                   std::uint16_t* ranks) {
  const std::size_t w = static_cast<std::size_t>(width);
  std::vector<std::uint32_t> hashes(kTableSize);
  std::vector<std::uint16_t> ids(kTableSize, kEmptySlot);
  // The first case of each distinct value stands for it.
  std::vector<std::size_t> representative;
  representative.reserve(1024);
  const std::size_t mask = kTableSize - 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (included[i] == 0) {
      ranks[i] = kExcludedRank;
      continue;
    }
    const char* text = data + i * w;
    std::uint64_t hash = HashText(text, width);
    std::uint32_t tag = static_cast<std::uint32_t>(hash);
    std::size_t slot = static_cast<std::size_t>(hash >> 48) & mask;
    while (
        ids[slot] != kEmptySlot &&
        (hashes[slot] != tag || std::memcmp(data + representative[ids[slot]] * w, text, w) != 0)) {
      slot = (slot + 1) & mask;
    }
    if (ids[slot] == kEmptySlot) {
      if (representative.size() == static_cast<std::size_t>(kMaxLevels)) return -1;
      ids[slot] = static_cast<std::uint16_t>(representative.size());
      hashes[slot] = tag;
      representative.push_back(i);
    }
    ranks[i] = ids[slot];
  }
  int distinct = static_cast<int>(representative.size());
  IdsToRanks(ranks, n, distinct, [&](std::uint16_t a, std::uint16_t b) {
    return std::memcmp(data + representative[a] * w, data + representative[b] * w, w) < 0;
  });
  return distinct;
}
