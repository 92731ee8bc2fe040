#include "modules/nested/case_order.h"

#include <vector>

#include "common/parallel_work.h"
#include "modules/nested/dense_ids.h"

namespace {

// Ranges are few enough that their counts of every level stay within about 16 MB.
constexpr std::size_t kMostCountedEntries = std::size_t{1} << 22;

}  // namespace

void OrderCasesByLevels(const std::uint16_t* innermostCodes, int levelCount, std::size_t n,
                        std::int32_t* order, unsigned threads) {
  // Bucket levelCount holds the cases left out, after every level.
  const std::size_t buckets = static_cast<std::size_t>(levelCount) + 1;
  auto bucket = [levelCount](std::uint16_t code) -> std::size_t {
    return code == kExcludedRank ? static_cast<std::size_t>(levelCount) : code;
  };
  const parallel::CaseRanges ranges(n, kMostCountedEntries / buckets);
  // next[r * buckets + b]: where range r's next case of bucket b goes.
  std::vector<std::size_t> next(ranges.count() * buckets, 0);
  parallel::ForEachTask(ranges.count(), threads, [&](std::size_t r, unsigned) {
    std::size_t* const count = next.data() + r * buckets;
    const std::uint16_t* const codes = innermostCodes;
    for (std::size_t c = ranges.begin(r), end = ranges.end(r); c < end; ++c) {
      ++count[bucket(codes[c])];
    }
  });
  // A bucket's places go to the ranges in case order, so that equal cases keep their order.
  std::size_t position = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    for (std::size_t r = 0; r < ranges.count(); ++r) {
      std::size_t& entry = next[r * buckets + b];
      const std::size_t size = entry;
      entry = position;
      position += size;
    }
  }
  parallel::ForEachTask(ranges.count(), threads, [&](std::size_t r, unsigned) {
    std::size_t* const place = next.data() + r * buckets;
    const std::uint16_t* const codes = innermostCodes;
    std::int32_t* const out = order;
    for (std::size_t c = ranges.begin(r), end = ranges.end(r); c < end; ++c) {
      out[place[bucket(codes[c])]++] = static_cast<std::int32_t>(c);
    }
  });
}
