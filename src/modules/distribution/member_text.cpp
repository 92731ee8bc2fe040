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

// FormatField's text of a finite value, formed with the standard library's conversion instead of
// a formatted print: the same digits (at most width - 4 significant ones, fewer until the text
// fits in width - 1 characters, the exponent written as %G writes it), at a fraction of the cost
// over the hundreds of thousands of fields of a table.
std::string FastField(double value, int width) {
  if (value == 0.0) value = 0.0;  // -0 prints as 0
  const int room = width - 1 < 1 ? 1 : width - 1;
  const int most = width - 4 < kMostSignificantDigits ? width - 4 : kMostSignificantDigits;
  char buffer[64];
  std::to_chars_result result{buffer, std::errc()};
  for (int digits = most < 1 ? 1 : most; digits >= 1; --digits) {
    result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    if (result.ec == std::errc() && result.ptr - buffer <= room) break;
  }
  int length = static_cast<int>(result.ptr - buffer);
  for (int i = 0; i < length; ++i) {
    if (buffer[i] == 'e') buffer[i] = 'E';
  }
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
