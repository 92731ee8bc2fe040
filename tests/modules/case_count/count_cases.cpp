#include "modules/case_count/count_cases.h"

#include "common/missing_value.h"

std::int32_t CountPresentCases(const double* values, std::size_t n, std::int32_t* flags) {
  std::int32_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    flags[i] = values[i] != kMissingValue ? 1 : 0;
    count += flags[i];
  }
  return count;
}
