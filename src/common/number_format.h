// The library's number formats, shared by every report and label.
#pragma once

#include <string>

// A real number in at most width - 1 characters, so that a text padded to width always keeps a
// blank before it: width - 4 significant digits (at most 15), fewer when the text would not fit,
// trailing zeros dropped, the exponent form when the plain form does not fit.
std::string FormatReal(double value, int width);

// A real number right-aligned in a field of the given width.
std::string FormatField(double value, int width);

// A real number with a fixed number of decimals, right-aligned in a field of the given width.
std::string FormatFixed(double value, int width, int decimals);

// An integer right-aligned in a field of the given width.
std::string FormatInteger(long long value, int width);

// Pads a text with blanks on the left (right-aligns it) or on the right to a width; a longer
// text is left as it is.
std::string PadLeft(const std::string& text, std::size_t width);
std::string PadRight(const std::string& text, std::size_t width);
