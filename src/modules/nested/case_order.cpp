#include "modules/nested/case_order.h"

#include <vector>

#include "modules/nested/factor_ranking.h"

void OrderCasesByLevels(const std::uint16_t* innermostCodes, int levelCount, std::size_t n,
                        std::int32_t* order) {
  // Bucket levelCount holds the cases left out, after every level.
  const std::size_t buckets = static_cast<std::size_t>(levelCount) + 1;
  auto bucket = [levelCount](std::uint16_t code) -> std::size_t {
    return code == kExcludedRank ? static_cast<std::size_t>(levelCount) : code;
  };
  std::vector<std::size_t> next(buckets, 0);
  for (std::size_t c = 0; c < n; ++c) ++next[bucket(innermostCodes[c])];
  std::size_t position = 0;
  for (std::size_t& count : next) {
    const std::size_t size = count;
    count = position;
    position += size;
  }
  for (std::size_t c = 0; c < n; ++c) {
    order[next[bucket(innermostCodes[c])]++] = static_cast<std::int32_t>(c);
  }
}
