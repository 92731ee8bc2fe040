// Texts that name a family's parameters and a member's row, shared by the reports and charts.
#pragma once

#include <cstddef>
#include <string>

#include "modules/distribution/distribution_values.h"

// The caption of parameter c (0..2) of the family's rows in the reports, the charts and the
// tool's messages: the parameter dialog's label, except where one label serves several
// families' parameters ("Mean or location"), whose name in the library's catalog of families
// says which this family's is ("Mean", "Location").
std::string ParameterCaption(const FamilyChoiceEntry& family, int c);
// "caption = value, caption = value" for the member's given parameters.
std::string ParameterText(const FamilyChoiceEntry& family, const DistributionMember& member);
// The family's name.
std::string FamilyNameText(const FamilyChoiceEntry& family);
// A number as the reports print it in a field of the given width, or "undefined" for a marker.
std::string ValueField(double value, int width);
// Writes ValueField(value, width) to `out` without a string of its own for a number, and returns
// its length; `out` has room for kValueFieldRoom characters, a width's most.
inline constexpr std::size_t kValueFieldRoom = 48;
int WriteValueField(double value, int width, char* out);
// The same without the padding.
std::string ValueText(double value);
