#include "modules/distribution/member_text.h"

#include <charconv>
#include <cmath>

#include "common/number_format.h"
#include "common/resource_strings.h"
#include "resources/string_ids.h"

namespace {

constexpr int kNumberWidth = 16;

int LabelOf(const FamilyChoiceEntry& family, int c) {
  if (family.dialog == ParameterDialogKind::kTriangular) {
    static constexpr int kTriangularLabels[3] = {string_ids::kLabelLowest, string_ids::kLabelMode,
                                                 string_ids::kLabelHighest};
    return kTriangularLabels[c];
  }
  return c == 0 ? family.firstLabelStringId : family.secondLabelStringId;
}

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
constexpr unsigned long long kMidpointDoubt = 25;
constexpr unsigned long long kPowersOfTen[18] = {1ULL,
                                                 10ULL,
                                                 100ULL,
                                                 1000ULL,
                                                 10000ULL,
                                                 100000ULL,
                                                 1000000ULL,
                                                 10000000ULL,
                                                 100000000ULL,
                                                 1000000000ULL,
                                                 10000000000ULL,
                                                 100000000000ULL,
                                                 1000000000000ULL,
                                                 10000000000000ULL,
                                                 100000000000000ULL,
                                                 1000000000000000ULL,
                                                 10000000000000000ULL,
                                                 100000000000000000ULL};

// A value's significant digits as a whole number of `count` digits without trailing zeros, and
// the decimal exponent of the first.
struct Digits {
  unsigned long long whole;
  int count;
  int exponent;
};

// The shortest digits that read back as |value| (a normal double), from the standard library's
// shortest conversion, which costs a fraction of a conversion to a given precision, as 17 digits.
Digits ShortestDigits(double value) {
  char text[40];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
  Digits d{0, 0, 0};
  const char* c = text;
  for (; c < result.ptr && *c != 'e'; ++c) {
    if (*c != '.') {
      d.whole = d.whole * 10 + static_cast<unsigned long long>(*c - '0');
      ++d.count;
    }
  }
  d.whole *= kPowersOfTen[17 - d.count];
  d.count = 17;
  ++c;  // 'e'
  const bool negative = *c == '-';
  int exponent = 0;
  for (++c; c < result.ptr; ++c) exponent = exponent * 10 + (*c - '0');
  d.exponent = negative ? -exponent : exponent;
  return d;
}

// The 17 shortest digits rounded to `precision` significant digits as the value itself rounds,
// trailing zeros dropped; false where the tail lies within kMidpointDoubt of the midpoint, where
// only a conversion at that precision can tell.
bool RoundDigits(const Digits& shortest, int precision, Digits* rounded) {
  const unsigned long long unit = kPowersOfTen[17 - precision];
  const unsigned long long tail = shortest.whole % unit;
  const unsigned long long midpoint = unit / 2;
  if (tail + kMidpointDoubt >= midpoint && tail <= midpoint + kMidpointDoubt) return false;
  rounded->whole = shortest.whole / unit + (tail > midpoint ? 1 : 0);
  rounded->count = precision;
  rounded->exponent = shortest.exponent;
  if (rounded->whole == kPowersOfTen[precision]) {  // 99..9 rounded up to 100..0
    rounded->whole = kPowersOfTen[precision - 1];
    ++rounded->exponent;
  }
  while (rounded->count > 1 && rounded->whole % 10 == 0) {
    rounded->whole /= 10;
    --rounded->count;
  }
  return true;
}

// The length of %G's text of the rounded digits at `precision`: fixed notation for exponents -4
// to precision - 1, else d.ddd E+XX; no trailing zeros, no point without a fraction.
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
  char digits[20];
  unsigned long long whole = d.whole;
  for (int i = d.count - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  }
  int n = 0;
  if (negative) out[n++] = '-';
  const int x = d.exponent;
  if (FixedNotation(d, precision)) {
    if (x < 0) {
      out[n++] = '0';
      out[n++] = '.';
      for (int i = -1; i > x; --i) out[n++] = '0';
      for (int i = 0; i < d.count; ++i) out[n++] = digits[i];
      return n;
    }
    for (int i = 0; i <= x; ++i) out[n++] = i < d.count ? digits[i] : '0';
    if (d.count > x + 1) {
      out[n++] = '.';
      for (int i = x + 1; i < d.count; ++i) out[n++] = digits[i];
    }
    return n;
  }
  out[n++] = digits[0];
  if (d.count > 1) {
    out[n++] = '.';
    for (int i = 1; i < d.count; ++i) out[n++] = digits[i];
  }
  out[n++] = 'E';
  out[n++] = x < 0 ? '-' : '+';
  const int e = x < 0 ? -x : x;
  if (e >= 100) out[n++] = static_cast<char>('0' + e / 100);
  out[n++] = static_cast<char>('0' + e / 10 % 10);
  out[n++] = static_cast<char>('0' + e % 10);
  return n;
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
  Digits rounded{0, 0, 0};
  int precision = most < 1 ? 1 : most;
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

void AppendValueField(std::string& text, double value, int width) {
  if (!IsMarker(value) && std::isfinite(value)) {
    char buffer[kFieldBuffer];
    const int length = FastDigits(value, width, buffer);
    if (width > length) text.append(static_cast<std::size_t>(width - length), ' ');
    text.append(buffer, static_cast<std::size_t>(length));
    return;
  }
  text += ValueField(value, width);
}

std::string ParameterText(const FamilyChoiceEntry& family, const DistributionMember& member) {
  std::string text;
  for (int c = 0; c < family.parameterCount; ++c) {
    if (c > 0) text += ", ";
    text += LoadResString(LabelOf(family, c)) + " = " + ValueText(member.parameters[c]);
  }
  return text;
}

std::string FamilyNameText(const FamilyChoiceEntry& family) {
  return LoadResString(family.nameStringId);
}
