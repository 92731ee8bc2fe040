// Labels of the levels: 20 characters each, blank-padded, without a terminator.
#pragma once

#include <cstddef>

constexpr std::size_t kLevelLabelWidth = 20;

// A numeric value: a whole number as that integer in decimal, any other value as the library's
// number format gives it with 16.
void WriteNumericLabel(char* entry, double value);
// A text value: its first 20 characters.
void WriteTextLabel(char* entry, const char* text, int width);
