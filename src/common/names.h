// Variable names: the form used for comparing and storing, and the rules a name must follow.
#pragma once

#include <string>
#include <vector>

// Longest name the host's worksheet holds (names cross as 11-byte fields with a terminator).
constexpr std::size_t kMaxVariableNameLength = 10;

// The form of a column or function name used for comparing and inserting: blanks around it
// removed. Letter case is kept; names compare without regard to it (SameName).
std::string NormaliseName(const std::string& text);

// True when two names are the same name: equal after NormaliseName, ignoring letter case.
bool SameName(const std::string& a, const std::string& b);

// True when a text is a well-formed variable name: 1 to 10 characters, a letter first, then
// letters, digits, '_' or '.'.
bool IsWellFormedName(const std::string& name);

// The names of a list text: names separated by line breaks or commas, each normalised, empty
// ones left out.
std::vector<std::string> SplitNameList(const std::string& text);
