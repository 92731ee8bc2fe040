// Fixed short texts and pieces shared by the nested analysis reports.
#pragma once

#include <string>

constexpr const char* kNewLine = "\n";
constexpr char kRuleCharacter = '-';
constexpr const char* kFactorLinePrefix = "    ";
constexpr const char* kLabelSeparator = "  ";
// A heading of the level table names each enclosing level as its factor's name, kNameIsLabel and
// its label, separated by kPathSeparator; the levels under it are set in by kGroupIndent.
constexpr const char* kNameIsLabel = " = ";
constexpr const char* kPathSeparator = ", ";
constexpr const char* kGroupIndent = "  ";
constexpr const char* kTruncationMarker = "(further levels are not listed)";
constexpr int kIntegerWidth = 6;  // degrees of freedom and counts
constexpr int kSourceLabelWidth = 19;
constexpr double kPercentScale = 100.0;
// A report starts with room for this many characters.
constexpr std::size_t kReportReserve = 10240;
// The level table stops listing a factor's levels once the text is this long.
constexpr std::size_t kLevelTableLimit = 117952;

inline std::string Rule(std::size_t width) {
  return std::string(width, kRuleCharacter) + kNewLine;
}
