#include "chart/tick_labels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chart/chart_constants.h"
#include "chart/round_off.h"
#include "common/missing_value.h"
#include "stats/safe_math.h"

namespace {

using namespace chart_constants;
namespace ro = chart_round_off;

constexpr int kSignificantDigits = 6;
constexpr int kPlainExponentLow = -5;  // 10^-6 <= |value| < 10^6 is written without exponent
constexpr int kPlainExponentHigh = 6;

bool IsWholeMultiple(double m, double unit) {
  return ro::IsWhole(m / unit);
}

void CopyOut(char* buffer, const std::string& text, int capacity) {
  if (buffer == nullptr || capacity <= 0) return;
  std::size_t length = text.size() < static_cast<std::size_t>(capacity) ? text.size() : 0;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace

TickLabelSettings& LabelSettings() {
  static TickLabelSettings settings;
  return settings;
}

int ChooseLabelFormat(double step) {
  step = std::fabs(step);
  if (step == 0.0 || !std::isfinite(step)) return 1;
  double m = step * SafePow(10.0, ro::Ceil(SafeLog10(1.0 / step)));
  if (m < kMantissaLow) m *= kMantissaRaise;
  if (IsWholeMultiple(m, kFormat7Unit)) return 7;
  if (IsWholeMultiple(m, kFormat4Unit)) return 4;
  if (IsWholeMultiple(m, kFormat3Unit)) return 3;
  if (IsWholeMultiple(m, kFormat5Unit)) return 5;
  if (IsWholeMultiple(m, kFormat2Unit)) return 2;
  return 1;
}

std::string TickLabelText(double value, int capacity) {
  if (value == kMissingValue || !std::isfinite(value) || capacity <= 0) return std::string();
  const TickLabelSettings& settings = LabelSettings();
  // Six significant digits: "d.ddddde+xx" from the standard conversion.
  char raw[40];
  std::snprintf(raw, sizeof raw, "%.*e", kSignificantDigits - 1, value);
  const bool negative = raw[0] == '-';
  const char* p = raw + (negative ? 1 : 0);
  std::string digits;
  digits += p[0];
  digits.append(p + 2, static_cast<std::size_t>(kSignificantDigits - 1));
  const int e = std::atoi(p + 2 + kSignificantDigits - 1 + 1) + 1;  // digits before the point
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text;
  if (digits == "0") {
    if (settings.leadingZero) text = "0";
  } else {
    if (negative) text += '-';
    if (e <= 0 && e >= kPlainExponentLow) {
      if (settings.leadingZero) text += '0';
      text += settings.decimalSeparator;
      text.append(static_cast<std::size_t>(-e), '0');
      text += digits;
    } else if (e < kPlainExponentLow || e > kPlainExponentHigh) {
      // The separator follows the first digit even when no digit follows it ("1.E7"), so that
      // the exponent form always reads as a decimal mantissa.
      text += digits[0];
      text += settings.decimalSeparator;
      text.append(digits, 1, std::string::npos);
      text += 'E';
      text += std::to_string(e - 1);
    } else {
      std::string whole = digits.substr(0, static_cast<std::size_t>(e));
      whole.append(static_cast<std::size_t>(e) - whole.size(), '0');
      text += whole;
      if (digits.size() > static_cast<std::size_t>(e)) {
        text += settings.decimalSeparator;
        text.append(digits, static_cast<std::size_t>(e), std::string::npos);
      }
    }
  }
  return text.size() < static_cast<std::size_t>(capacity) ? text : std::string();
}

void FormatTickLabel(char* buffer, double value, int capacity) {
  CopyOut(buffer, TickLabelText(value, capacity), capacity);
}

bool IsTimeUnit(char unit) {
  return unit == 'D' || unit == 'M' || unit == 'Q' || unit == 'S' || unit == 'T';
}

void FormatTimeLabel(char* buffer, double value, char unit, int capacity) {
  if ((unit == 'M' || unit == 'Q') && value != kMissingValue && std::isfinite(value)) {
    value = ro::NearestWhole(value);
  }
  FormatTickLabel(buffer, value, capacity);
}
