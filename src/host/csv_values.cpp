#include "host/csv_values.h"

#include <cstring>
#include <string>
#include <string_view>

namespace host::csv {
namespace {

// The value without the blanks around it, empty unless it begins with 'N' (as both NA and NaN
// do: the common value is over at its first byte).
std::string_view MissingWord(const char* text, std::size_t length) {
  std::size_t begin = 0;
  while (begin < length && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  if (begin == length || text[begin] != 'N') return std::string_view();
  std::size_t end = length;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return std::string_view(text + begin, end - begin);
}

// "NA" or "NaN", blanks around it allowed: a missing value in a numeric column.
bool IsNotAvailable(const char* text, std::size_t length) {
  const std::string_view word = MissingWord(text, length);
  return word == "NA" || word == "NaN";
}

}  // namespace

bool IsPaddedNotAvailable(const char* text, std::size_t length) {
  return MissingWord(text, length) == "NA";
}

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
