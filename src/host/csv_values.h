// How the CSV import reads a value: blank, "NA", a number with a decimal point or comma.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/worksheet.h"

namespace host::csv {

// Empty, or only spaces and tabs: a missing value.
inline bool IsBlankField(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] != ' ' && text[i] != '\t') return false;
  }
  return true;
}

// IsNotAvailableText past its first byte.
bool IsPaddedNotAvailable(const char* text, std::size_t length);

// "NA" with blanks around it allowed, as R writes a missing value: unquoted, a missing value in a
// text column as in a numeric one (a quoted "NA" in a text column is the text NA). Inline, as it
// is asked of every value of a text column: the common value is over at its first byte.
inline bool IsNotAvailableText(const char* text, std::size_t length) {
  if (length < 2 || (text[0] != 'N' && text[0] != ' ' && text[0] != '\t')) return false;
  return IsPaddedNotAvailable(text, length);
}

// How a value of a numeric column reads: as ReadCell, but "NA" and "NaN" (blanks around them
// allowed) are blank, and with a decimal comma the comma takes the place of the point (a point
// makes the value no number).
CellReading ReadValue(const char* text, std::size_t length, bool decimalComma, double* value);

// The common case of ReadValue, done in place: an optional sign, then 1 to 15 digits with at
// most one decimal mark (point), nothing else. The digits are an exact double and so is the
// power of ten they are divided by, so that the one division rounds correctly, as ReadCell's
// own short path does. False (value untouched) for any other text, which ReadValue then reads.
inline bool ReadShortDecimal(const char* text, std::size_t length, char point, double* value) {
  const char* c = text;
  const char* end = text + length;
  const bool negative = c < end && *c == '-';
  if (c < end && (*c == '-' || *c == '+')) ++c;
  if (end - c > 16 || c == end) return false;
  std::int64_t digits = 0;
  int count = 0;
  int fraction = -1;  // digits after the point, -1 before one
  for (; c < end; ++c) {
    const unsigned d = static_cast<unsigned char>(*c) - static_cast<unsigned>('0');
    if (d <= 9) {
      digits = digits * 10 + d;
      ++count;
      if (fraction >= 0) ++fraction;
    } else if (*c == point && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (count == 0 || count > 15) return false;
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  double magnitude = static_cast<double>(digits);
  if (fraction > 0) magnitude /= kPowers[fraction];
  *value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace host::csv
