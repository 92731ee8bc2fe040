#include "host/csv_values.h"

#include <cstring>
#include <string>
#include <string_view>

namespace host::csv {
namespace {

// "NA" or "NaN", blanks around it allowed: a missing value in a numeric column.
bool IsNotAvailable(const char* text, std::size_t length) {
  std::size_t begin = 0;
  while (begin < length && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  if (begin == length || text[begin] != 'N') return false;
  std::size_t end = length;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  const std::string_view word(text + begin, end - begin);
  return word == "NA" || word == "NaN";
}

}  // namespace

CellReading ReadValue(const char* text, std::size_t length, bool decimalComma, double* value) {
  if (IsNotAvailable(text, length)) return CellReading::kBlank;
  if (!decimalComma) return ReadCell(text, length, value);
  if (std::memchr(text, '.', length) != nullptr) return CellReading::kOther;
  const char* comma = static_cast<const char*>(std::memchr(text, ',', length));
  if (comma == nullptr) return ReadCell(text, length, value);
  std::string pointed(text, length);
  pointed[static_cast<std::size_t>(comma - text)] = '.';
  return ReadCell(pointed.data(), pointed.size(), value);
}

}  // namespace host::csv
