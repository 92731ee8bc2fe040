#include "modules/distribution/member_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/distribution/string_ids.h"
#include "stats/family_catalog.h"

namespace {

constexpr int kNumberWidth = 16;

constexpr int kMostSignificantDigits = 15;

// FormatField's text of a finite value without its padding, formed with the standard library's
// conversion instead of a formatted print: the same digits (at most width - 4 significant ones,
// fewer until the text fits in width - 1 characters, the exponent written as %G writes it). Writes
// to `buffer` (kFieldBuffer characters) and returns the length.
constexpr int kFieldBuffer = 64;
int PreciseDigits(double value, int width, char* buffer) {
  if (value == 0.0) value = 0.0;  // -0 prints as 0
  const int room = width - 1 < 1 ? 1 : width - 1;
  const int most = width - 4 < kMostSignificantDigits ? width - 4 : kMostSignificantDigits;
  std::to_chars_result result{buffer, std::errc()};
  for (int digits = most < 1 ? 1 : most; digits >= 1; --digits) {
    result =
        std::to_chars(buffer, buffer + kFieldBuffer, value, std::chars_format::general, digits);
    if (result.ec == std::errc() && result.ptr - buffer <= room) break;
  }
  const int length = static_cast<int>(result.ptr - buffer);
  for (int i = 0; i < length; ++i) {
    if (buffer[i] == 'e') buffer[i] = 'E';
  }
  return length;
}

// Smallest positive normal double: below it an ulp is no longer a tiny fraction of the value.
constexpr double kSmallestNormal = 2.2250738585072014e-308;
// Units of the 17th significant digit within which the shortest text's tail may lie from a
// rounding midpoint before its side of the midpoint could differ from the value's: the shortest
// text is within half an ulp of the value, at most 2^-53 * 10 = 11 of those units.
constexpr long long kMidpointDoubt = 25;
// Most significant digits of a shortest text.
constexpr int kShortestDigits = 17;

// A value's significant digits as characters, without trailing zeros, and the decimal exponent
// of the first.
struct Digits {
  char digits[kShortestDigits + 1];
  int count;
  int exponent;
};

// The shortest digits that read back as |value| (a normal double), from the standard library's
// shortest conversion, which costs a fraction of a conversion to a given precision.
Digits ShortestDigits(double value) {
  char text[40];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
  // d[.ddd]e+XX or e+XXX: the exponent's sign and digits follow the last 'e'.
  const char* e = result.ptr - 4;
  if (*e != 'e') --e;
  Digits d;
  d.digits[0] = text[0];
  const int fraction = e - text > 1 ? static_cast<int>(e - text) - 2 : 0;
  std::memcpy(d.digits + 1, text + 2, static_cast<std::size_t>(fraction));
  d.count = 1 + fraction;
  int exponent = 0;
  for (const char* c = e + 2; c < result.ptr; ++c) exponent = exponent * 10 + (*c - '0');
  d.exponent = e[1] == '-' ? -exponent : exponent;
  return d;
}

// The shortest digits rounded to `precision` significant digits as the value itself rounds,
// trailing zeros dropped; false where the tail lies within kMidpointDoubt units of the 17th
// digit of the midpoint, where only a conversion at that precision can tell.
bool RoundDigits(const Digits& shortest, int precision, Digits* rounded) {
  *rounded = shortest;
  if (shortest.count <= precision) return true;
  // The tail's side of the midpoint 500..0 (kShortestDigits - precision digits): its first digit
  // tells unless it is 4 or 5 (or the tail is too short for a digit to outweigh the doubt).
  const int first = shortest.digits[precision] - '0';
  const int tailLength = kShortestDigits - precision;
  bool up = first > 5;
  if ((first == 4 || first == 5) || tailLength < 3) {
    long long tail = 0;
    long long midpoint = 5;
    for (int i = precision; i < kShortestDigits; ++i) {
      tail = tail * 10 + (i < shortest.count ? shortest.digits[i] - '0' : 0);
      if (i > precision) midpoint *= 10;
    }
    if (tail >= midpoint - kMidpointDoubt && tail <= midpoint + kMidpointDoubt) return false;
    up = tail > midpoint;
  }
  char* digits = rounded->digits;
  int count = precision;
  if (up) {
    int i = precision - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {  // 99..9 rounded up to 100..0
      digits[0] = '1';
      ++rounded->exponent;
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;
  rounded->count = count;
  return true;
}

// %G's layout of the rounded digits at `precision`: fixed notation for exponents -4 to
// precision - 1, else d.ddd E+XX; no trailing zeros, no point without a fraction.
bool FixedNotation(const Digits& d, int precision) {
  return d.exponent >= -4 && d.exponent < precision;
}
int LaidOutLength(bool negative, const Digits& d, int precision) {
  const int sign = negative ? 1 : 0;
  const int x = d.exponent;
  if (FixedNotation(d, precision)) {
    if (x < 0) return sign + 1 - x + d.count;
    return sign + (d.count > x + 1 ? d.count + 1 : x + 1);
  }
  return sign + d.count + (d.count > 1 ? 1 : 0) + ((x >= 100 || x <= -100) ? 5 : 4);
}
int LayOut(bool negative, const Digits& d, int precision, char* out) {
  int n = 0;
  if (negative) out[n++] = '-';
  const int x = d.exponent;
  if (FixedNotation(d, precision)) {
    if (x < 0) {
      out[n++] = '0';
      out[n++] = '.';
      for (int i = -1; i > x; --i) out[n++] = '0';
      for (int i = 0; i < d.count; ++i) out[n++] = d.digits[i];
      return n;
    }
    for (int i = 0; i <= x; ++i) out[n++] = i < d.count ? d.digits[i] : '0';
    if (d.count > x + 1) {
      out[n++] = '.';
      for (int i = x + 1; i < d.count; ++i) out[n++] = d.digits[i];
    }
    return n;
  }
  out[n++] = d.digits[0];
  if (d.count > 1) {
    out[n++] = '.';
    for (int i = 1; i < d.count; ++i) out[n++] = d.digits[i];
  }
  out[n++] = 'E';
  out[n++] = x < 0 ? '-' : '+';
  const int e = x < 0 ? -x : x;
  if (e >= 100) out[n++] = static_cast<char>('0' + e / 100);
  out[n++] = static_cast<char>('0' + e / 10 % 10);
  out[n++] = static_cast<char>('0' + e % 10);
  return n;
}

// The precision at which FastDigits' search for a text that fits in `room` may start instead of
// `most`, where the notation is the same at every precision in between: above it a text that
// fits has at most that many digits, and rounding at that precision gives the same digits (the
// value lies within half a unit of the finer precision of them). Exponent notation at every
// precision for an exponent of at least `most` or below -5 (a carry brings -5 to -4); fixed
// notation with a leading "0." for the exponents -4 to -1. The length is taken at its least,
// with the shorter exponent a carry could give, so that the start is never past a fitting text.
int StartingPrecision(bool negative, int exponent, int most, int room) {
  const int sign = negative ? 1 : 0;
  int digits = most;
  if (exponent >= most || exponent < -5) {
    const int exponentDigits = exponent >= 100 || exponent <= -101 ? 3 : 2;
    digits = room - sign - 3 - exponentDigits;  // d.ddd E+XX
  } else if (exponent >= -4 && exponent < 0) {
    digits = room - sign - 1 + exponent;  // 0.000ddd
  }
  if (digits < 1) digits = 1;
  return digits < most ? digits : most;
}

// PreciseDigits' text, from the value's shortest digits rounded at each precision in turn (one
// shortest conversion instead of a conversion to a precision per attempt, a fraction of the cost
// over the hundreds of thousands of fields of a table); a subnormal value, or a tail too near a
// midpoint to say which way the value rounds, takes PreciseDigits.
int FastDigits(double value, int width, char* buffer) {
  if (value == 0.0) {
    buffer[0] = '0';
    return 1;
  }
  if (!(std::fabs(value) >= kSmallestNormal)) return PreciseDigits(value, width, buffer);
  const int room = width - 1 < 1 ? 1 : width - 1;
  const int most = width - 4 < kMostSignificantDigits ? width - 4 : kMostSignificantDigits;
  const bool negative = value < 0.0;
  const Digits shortest = ShortestDigits(value);
  Digits rounded;
  int precision = StartingPrecision(negative, shortest.exponent, most < 1 ? 1 : most, room);
  for (; precision >= 1; --precision) {
    if (!RoundDigits(shortest, precision, &rounded)) return PreciseDigits(value, width, buffer);
    if (LaidOutLength(negative, rounded, precision) <= room || precision == 1) break;
  }
  return LayOut(negative, rounded, precision, buffer);
}

std::string FastField(double value, int width) {
  char buffer[kFieldBuffer];
  const int length = FastDigits(value, width, buffer);
  std::string text(static_cast<std::size_t>(width > length ? width - length : 0), ' ');
  text.append(buffer, static_cast<std::size_t>(length));
  return text;
}

}  // namespace

std::string ValueText(double value) {
  if (IsMarker(value)) return LoadResString(string_ids::kDistributionUndefined);
  return FormatReal(value, kNumberWidth);
}

std::string ValueField(double value, int width) {
  if (!IsMarker(value) && std::isfinite(value)) return FastField(value, width);
  return PadLeft(IsMarker(value) ? LoadResString(string_ids::kDistributionUndefined)
                                 : FormatReal(value, width),
                 static_cast<std::size_t>(width));
}

int WriteValueField(double value, int width, char* out) {
  if (!IsMarker(value) && std::isfinite(value)) {
    char digits[kFieldBuffer];
    const int length = FastDigits(value, width, digits);
    const int padding = width > length ? width - length : 0;
    std::memset(out, ' ', static_cast<std::size_t>(padding));
    std::memcpy(out + padding, digits, static_cast<std::size_t>(length));
    return padding + length;
  }
  const std::string text = ValueField(value, width);
  const std::size_t length = text.size() < kValueFieldRoom ? text.size() : kValueFieldRoom;
  std::memcpy(out, text.data(), length);
  return static_cast<int>(length);
}

std::string ParameterCaption(const FamilyChoiceEntry& family, int c) {
  const int label = ParameterLabelOf(family, c);
  if (label != string_ids::kLabelMeanOrLocation) return LoadResString(label);
  std::string name = FamilyInfoOf(family.code)->parameters[c].name;
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

std::string ParameterText(const FamilyChoiceEntry& family, const DistributionMember& member) {
  std::string text;
  for (int c = 0; c < family.parameterCount; ++c) {
    if (c > 0) text += ", ";
    text += ParameterCaption(family, c) + " = " + ValueText(member.parameters[c]);
  }
  return text;
}

std::string FamilyNameText(const FamilyChoiceEntry& family) {
  return LoadResString(family.nameStringId);
}
