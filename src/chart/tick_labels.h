// Tick label texts and the label format of an axis step.
#pragma once

#include <string>

// How numbers are written on charts, taken from the host's number format.
struct TickLabelSettings {
  char decimalSeparator = '.';
  bool leadingZero = true;  // "0.5" rather than ".5"
};
TickLabelSettings& LabelSettings();

// The label format code of a value axis (stored with SetAxisLabels for the host) from its tick
// step's two leading digits: 7 when the step has one significant digit, otherwise 4, 3, 5 or 2
// when the two digits are a whole multiple of 3, 4, 5 or 2 (the first that holds), and 1 for
// any other step and for a zero step.
int ChooseLabelFormat(double step);

// A tick value as text, with six significant digits and no trailing zeros: plain when its
// magnitude is at least 10^-6 and below 10^6, otherwise in exponent form with the separator
// after the first digit ("1.23457E6", "1.E7").
// kMissingValue gives the empty text; so does a text that would not fit in capacity characters with
// its terminator.
void FormatTickLabel(char* buffer, double value, int capacity);
std::string TickLabelText(double value, int capacity);

// A tick value of a time axis ('D', 'M', 'Q', 'S', 'T'): months and quarters are stepped in
// whole months and written as the whole number; the other units as FormatTickLabel writes them.
void FormatTimeLabel(char* buffer, double value, char unit, int capacity);

// True for the unit letters of time axes.
bool IsTimeUnit(char unit);
