#include "common/number_format.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kMostSignificantDigits = 15;

}  // namespace

std::string FormatReal(double value, int width) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  // -0.0 prints as 0.
  if (value == 0.0) value = 0.0;
  int room = width - 1 < 1 ? 1 : width - 1;
  char buffer[64];
  int most = width - 4 < kMostSignificantDigits ? width - 4 : kMostSignificantDigits;
  for (int digits = most < 1 ? 1 : most; digits >= 1; --digits) {
    int length = std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    if (length <= room) return buffer;
  }
  return buffer;  // even one digit does not fit: the shortest form is the best there is
}

std::string FormatField(double value, int width) {
  return PadLeft(FormatReal(value, width), static_cast<std::size_t>(width));
}

std::string FormatFixed(double value, int width, int decimals) {
  char buffer[512];
  // NaN is spelled as in every other format, not as the C library's "nan".
  if (std::isnan(value) || std::fabs(value) >= 1e300) return FormatField(value, width);
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  return buffer;
}

std::string FormatInteger(long long value, int width) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*lld", width, value);
  return buffer;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string PadRight(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}
