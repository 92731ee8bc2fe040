// Tick label texts and the label format of an axis step.
#pragma once

#include <string>

// How numbers are written on charts, taken from the host's number format.
struct TickLabelSettings {
  char decimalSeparator = '.';
  bool leadingZero = true;  // "0.5" rather than ".5"
};
TickLabelSettings& LabelSettings();

// Label format code of a tick step: 1, 2, 3, 4, 5 or 7, from the step's leading digits
// (7: one significant digit; 4, 3, 5, 2: a multiple of 3, 4, 5 or 2 in its two leading digits;
// 1: anything else, and a zero step).
int ChooseLabelFormat(double step);

// A tick value as text, with six significant digits and no trailing zeros: plain for
// exponents -5 to 6, otherwise in exponent form ("1.23457E6"). kMissingValue gives the empty
// text; so does a text that would not fit in capacity characters with its terminator.
void FormatTickLabel(char* buffer, double value, int capacity);
std::string TickLabelText(double value, int capacity);

// A tick value of a time axis ('D', 'M', 'Q', 'S', 'T'): months and quarters are stepped in
// whole months and written as the whole number; the other units as FormatTickLabel writes them.
void FormatTimeLabel(char* buffer, double value, char unit, int capacity);

// True for the unit letters of time axes.
bool IsTimeUnit(char unit);
