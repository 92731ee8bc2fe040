/*
 * Cuts the host's fixed-width name table into strings, holding the host's count to 0..256 before a
 * slot is read.
 */
#include "dialogs/listed_columns.h"

#include <cstring>

#include "plugin/host_services.h"

namespace {

// ListColumns fills at most 256 names of 11 bytes each, a buffer of 2816 bytes.
constexpr int kListedColumnsMax = 256;
constexpr std::size_t kListedNameBytes = 11;

}  // namespace

std::vector<std::string> ListedColumnNames() {
  std::vector<char> buffer(kListedColumnsMax * kListedNameBytes, '\0');
  int n = ListColumns(buffer.data());
  if (n < 0) n = 0;
  if (n > kListedColumnsMax) n = kListedColumnsMax;
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    // Name j starts at byte 11 * j, the third at 22; strnlen stops at 11 when no NUL ends the
    // slot.
    const char* field = buffer.data() + static_cast<std::size_t>(j) * kListedNameBytes;
    names.emplace_back(field, strnlen(field, kListedNameBytes));
  }
  return names;
}
