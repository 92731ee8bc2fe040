#include "modules/nested/level_labels.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/number_format.h"

namespace {

void WritePadded(char* entry, const char* text, std::size_t length) {
  if (length > kLevelLabelWidth) length = kLevelLabelWidth;
  std::memcpy(entry, text, length);
  std::memset(entry + length, ' ', kLevelLabelWidth - length);
}

}  // namespace

void WriteNumericLabel(char* entry, double value) {
  char text[64];
  int length = 0;
  if (std::isfinite(value) && value == std::trunc(value)) {
    length = std::snprintf(text, sizeof text, "%.0f", value == 0.0 ? 0.0 : value);
  }
  // A whole number too long for the label is written in the general format instead of cut.
  if (length <= 0 || static_cast<std::size_t>(length) > kLevelLabelWidth) {
    std::string general = FormatReal(value, 16);
    WritePadded(entry, general.c_str(), general.size());
    return;
  }
  WritePadded(entry, text, static_cast<std::size_t>(length));
}

void WriteTextLabel(char* entry, const char* text, int width) {
  WritePadded(entry, text, strnlen(text, static_cast<std::size_t>(width)));
}
