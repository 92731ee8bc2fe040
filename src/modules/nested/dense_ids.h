// Dense numbers for the distinct keys of many cases, found on several threads at once.
//
// Each worker numbers the keys of its ranges in the order it meets them (LocalIds); the workers'
// numbers are then merged into one set and ranked in ascending order of the keys, and every
// case's worker number replaced by its key's rank. The ranks, and the first case of each (the
// lowest case number holding the key), are the same for any number of threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/parallel_work.h"

// The most distinct keys (level numbers are signed 16-bit).
constexpr int kMaxLevels = 32767;
// Rank and code of a case that takes no part.
constexpr std::uint16_t kExcludedRank = 0xFFFF;

// The finaliser of the splitmix64 generator: every input bit reaches the high bits that pick a
// slot.
inline std::uint64_t MixBits(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x;
}

// FNV-1a over a text's bytes, eight at a time.
inline std::uint64_t HashBytes(const char* bytes, std::size_t length) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * 0x100000001B3ull;
  }
  for (; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ull;
  return hash;
}

// Numbers given to 64-bit keys in the order they are first met, with the first case of each.
// Keys that are hashes of longer values (texts) are told apart by `same`, which compares two
// cases' values; for keys that are the values themselves it is always true.
//
// Keys known to lie below a small bound (directRange, at most kMostDirectKeys) index a table of
// numbers directly. Other keys go to an open-addressing table that doubles while it is more than
// an eighth full (a quarter at the most keys), so that probes rarely go past their first slot
// and a factor of few levels keeps a small table in the first-level cache; its slots hold the
// keys beside the numbers, so that a hit costs one look.
class LocalIds {
 public:
  static constexpr std::uint64_t kMostDirectKeys = std::uint64_t{1} << 16;

  explicit LocalIds(std::uint64_t directRange = 0) {
    if (directRange > 0 && directRange <= kMostDirectKeys) {
      direct_.assign(static_cast<std::size_t>(directRange), kEmpty);
    } else {
      Resize(kFirstCapacity);
    }
  }

  // The number of the key of case `caseIndex`, a new one when unseen; -1 when there would be
  // more than kMaxLevels.
  template <class Same>
  int IdOf(std::uint64_t key, std::int32_t caseIndex, const Same& same) {
    if (!direct_.empty()) {
      const std::uint16_t id = direct_[static_cast<std::size_t>(key)];
      if (id != kEmpty) return id;
      return Insert(key, caseIndex, &direct_[static_cast<std::size_t>(key)]);
    }
    std::size_t slot = SlotOf(key);
    for (std::uint16_t id; (id = slotIds_[slot]) != kEmpty; slot = (slot + 1) & mask_) {
      if (slotKeys_[slot] == key && same(first_[id], caseIndex)) return id;
    }
    return Insert(key, caseIndex, &slotIds_[slot]);
  }

  std::size_t size() const { return keys_.size(); }
  std::uint64_t key(std::size_t id) const { return keys_[id]; }
  std::int32_t firstCase(std::size_t id) const { return first_[id]; }
  void LowerFirstCase(std::size_t id, std::int32_t caseIndex) {
    if (caseIndex < first_[id]) first_[id] = caseIndex;
  }

 private:
  static constexpr std::size_t kFirstCapacity = 1024;
  static constexpr std::size_t kMostCapacity = std::size_t{1} << 17;
  static constexpr std::size_t kSparseness = 8;
  static constexpr std::uint16_t kEmpty = 0xFFFF;

  std::size_t SlotOf(std::uint64_t key) const {
    return static_cast<std::size_t>(MixBits(key) >> 32) & mask_;
  }

  // A new number for the key, in the empty entry `entry`.
  int Insert(std::uint64_t key, std::int32_t caseIndex, std::uint16_t* entry) {
    if (keys_.size() == static_cast<std::size_t>(kMaxLevels)) return -1;
    const std::uint16_t id = static_cast<std::uint16_t>(keys_.size());
    *entry = id;
    if (direct_.empty()) slotKeys_[static_cast<std::size_t>(entry - slotIds_.data())] = key;
    keys_.push_back(key);
    first_.push_back(caseIndex);
    if (direct_.empty() && kSparseness * keys_.size() > slotIds_.size() &&
        slotIds_.size() < kMostCapacity) {
      Resize(2 * slotIds_.size());
    }
    return id;
  }

  void Resize(std::size_t capacity) {
    slotIds_.assign(capacity, kEmpty);
    slotKeys_.assign(capacity, 0);
    mask_ = capacity - 1;
    for (std::size_t id = 0; id < keys_.size(); ++id) {
      std::size_t slot = SlotOf(keys_[id]);
      while (slotIds_[slot] != kEmpty) slot = (slot + 1) & mask_;
      slotIds_[slot] = static_cast<std::uint16_t>(id);
      slotKeys_[slot] = keys_[id];
    }
  }

  std::vector<std::uint16_t> direct_;
  std::vector<std::uint16_t> slotIds_;
  std::vector<std::uint64_t> slotKeys_;
  std::size_t mask_ = 0;
  std::vector<std::uint64_t> keys_;
  std::vector<std::int32_t> first_;
};

// Dense ranks of the keys of cases [0, n): ranks[i] becomes the rank of case i's key among the
// distinct keys of the cases taken part (ascending as `less` orders them), kExcludedRank for a
// case left out; firstCase becomes the first case of every rank. Returns the number of distinct
// keys, or -1 when there are more than kMaxLevels. `keys` gives, for case i: Excluded(i),
// Key(i) (64 bits; a hash where values are longer), Same(i, j) (true when the values of two
// cases of equal keys are equal), Less(keyA, caseA, keyB, caseB) and DirectRange() (a bound
// below which every key lies, or 0 for none). Key(i) may read ranks[i]: it is read before
// ranks[i] is written.
template <class Keys>
int DenseRanks(const Keys& keys, std::size_t n, std::uint16_t* ranks,
               std::vector<std::int32_t>& firstCase, unsigned threads) {
  firstCase.clear();
  const parallel::CaseRanges ranges(n);
  const unsigned workers = parallel::WorkersFor(ranges.count(), threads);
  std::vector<LocalIds> local(workers, LocalIds(keys.DirectRange()));
  std::vector<unsigned> workerOfRange(ranges.count(), 0);
  std::atomic<bool> tooMany{false};
  auto same = [&keys](std::int32_t a, std::int32_t b) { return keys.Same(a, b); };

  // Each worker numbers the keys of its ranges in the order met; ranks[] holds those numbers.
  parallel::ForEachTask(ranges.count(), workers, [&](std::size_t r, unsigned w) {
    workerOfRange[r] = w;
    LocalIds& ids = local[w];
    // Copies that the compiler keeps in registers across the table's calls.
    const Keys of = keys;
    std::uint16_t* const out = ranks;
    for (std::size_t i = ranges.begin(r), end = ranges.end(r); i < end; ++i) {
      if (of.Excluded(i)) {
        out[i] = kExcludedRank;
        continue;
      }
      const int id = ids.IdOf(of.Key(i), static_cast<std::int32_t>(i), same);
      if (id < 0) {
        tooMany = true;
        return;
      }
      out[i] = static_cast<std::uint16_t>(id);
    }
  });
  if (tooMany) return -1;

  // One set of the keys, in the order of the workers, each with its lowest first case.
  LocalIds merged(keys.DirectRange());
  std::vector<std::vector<std::uint16_t>> mergedOf(workers);
  for (unsigned w = 0; w < workers; ++w) {
    mergedOf[w].resize(local[w].size());
    for (std::size_t j = 0; j < local[w].size(); ++j) {
      const int id = merged.IdOf(local[w].key(j), local[w].firstCase(j), same);
      if (id < 0) return -1;
      merged.LowerFirstCase(static_cast<std::size_t>(id), local[w].firstCase(j));
      mergedOf[w][j] = static_cast<std::uint16_t>(id);
    }
  }
  const std::size_t distinct = merged.size();
  std::vector<std::uint16_t> order(distinct);
  for (std::size_t id = 0; id < distinct; ++id) order[id] = static_cast<std::uint16_t>(id);
  std::sort(order.begin(), order.end(), [&](std::uint16_t a, std::uint16_t b) {
    return keys.Less(merged.key(a), merged.firstCase(a), merged.key(b), merged.firstCase(b));
  });
  std::vector<std::uint16_t> rankOfMerged(distinct);
  firstCase.resize(distinct);
  for (std::size_t r = 0; r < distinct; ++r) {
    rankOfMerged[order[r]] = static_cast<std::uint16_t>(r);
    firstCase[r] = merged.firstCase(order[r]);
  }
  for (std::vector<std::uint16_t>& of : mergedOf) {
    for (std::uint16_t& id : of) id = rankOfMerged[id];
  }

  // The workers' numbers replaced by the ranks.
  parallel::ForEachTask(ranges.count(), workers, [&](std::size_t r, unsigned) {
    const std::uint16_t* rankOf = mergedOf[workerOfRange[r]].data();
    std::uint16_t* const out = ranks;
    for (std::size_t i = ranges.begin(r), end = ranges.end(r); i < end; ++i) {
      if (out[i] != kExcludedRank) out[i] = rankOf[out[i]];
    }
  });
  return static_cast<int>(distinct);
}
