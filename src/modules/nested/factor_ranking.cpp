#include "modules/nested/factor_ranking.h"

#include <cmath>
#include <cstring>

namespace {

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

struct NumericKeys {
  const double* values;
  const std::int32_t* included;
  bool Excluded(std::size_t i) const { return included[i] == 0; }
  std::uint64_t Key(std::size_t i) const { return NumericKey(values[i]); }
  bool Same(std::int32_t, std::int32_t) const { return true; }
  bool Less(std::uint64_t, std::int32_t a, std::uint64_t, std::int32_t b) const {
    return NumericLess(values[a], values[b]);
  }
  std::uint64_t DirectRange() const { return 0; }
};

struct TextKeys {
  const char* data;
  std::size_t width;
  const std::int32_t* included;
  const char* Text(std::size_t i) const { return data + i * width; }
  bool Excluded(std::size_t i) const { return included[i] == 0; }
  std::uint64_t Key(std::size_t i) const { return HashBytes(Text(i), width); }
  bool Same(std::int32_t a, std::int32_t b) const {
    return std::memcmp(Text(static_cast<std::size_t>(a)), Text(static_cast<std::size_t>(b)),
                       width) == 0;
  }
  bool Less(std::uint64_t, std::int32_t a, std::uint64_t, std::int32_t b) const {
    return std::memcmp(Text(static_cast<std::size_t>(a)), Text(static_cast<std::size_t>(b)),
                       width) < 0;
  }
  std::uint64_t DirectRange() const { return 0; }
};

// The pair (parent level, rank) as one key whose order is the pairs' lexicographic order.
struct NestedKeys {
  const std::uint16_t* parentCodes;
  const std::uint16_t* ranks;
  std::uint64_t radix;
  std::uint64_t parentLevels;
  bool Excluded(std::size_t i) const { return ranks[i] == kExcludedRank; }
  std::uint64_t Key(std::size_t i) const { return parentCodes[i] * radix + ranks[i]; }
  bool Same(std::int32_t, std::int32_t) const { return true; }
  bool Less(std::uint64_t a, std::int32_t, std::uint64_t b, std::int32_t) const { return a < b; }
  std::uint64_t DirectRange() const { return parentLevels * radix; }
};

}  // namespace

int RankNumericValues(const double* values, const std::int32_t* included, std::size_t n,
                      std::uint16_t* ranks, std::vector<std::int32_t>& firstCase,
                      unsigned threads) {
  return DenseRanks(NumericKeys{values, included}, n, ranks, firstCase, threads);
}

int RankTextValues(const char* data, int width, const std::int32_t* included, std::size_t n,
                   std::uint16_t* ranks, std::vector<std::int32_t>& firstCase, unsigned threads) {
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  return DenseRanks(TextKeys{data, w, included}, n, ranks, firstCase, threads);
}

int CodeNestedLevels(const std::uint16_t* parentCodes, int parentLevels, std::uint16_t* ranks,
                     int rankCount, std::size_t n, std::vector<std::int32_t>& firstCase,
                     unsigned threads) {
  const NestedKeys keys{parentCodes, ranks, static_cast<std::uint64_t>(rankCount),
                        static_cast<std::uint64_t>(parentLevels)};
  return DenseRanks(keys, n, ranks, firstCase, threads);
}
