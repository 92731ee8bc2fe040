// The tool's words for a command line it cannot take: an unknown option or column with the
// closest known name ("did you mean --response?"), a value that is not of its option's kind
// named with the form it needs, an empty value refused, a whole number checked against its
// range without quoting a bound of 300 digits.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace statmod_cli {

// The known name closest to `given` (letter case aside), when it is close enough to be what was
// meant: at most a third of its letters (and at least one) changed, added or removed. Empty when
// none is.
std::string ClosestName(const std::string& given, const std::vector<std::string>& known);
// " (did you mean NAME?)", or empty when no known name is close.
std::string DidYouMean(const std::string& given, const std::vector<std::string>& known);

// The message of a parse error of the command line, in the tool's words (without "statmod: ").
std::string ParseErrorMessage(const CLI::App& app, const CLI::ParseError& error);

// A usage error for an option of the parsed subcommand given an empty value; empty when none.
std::string EmptyValueError(const CLI::App& subcommand);

// A check of a whole-number option: from `least` to `most` (no upper bound is named from the
// largest int on), `what` saying what the number is ("a factor's index").
CLI::Validator WholeNumber(long long least, long long most, const std::string& what);

}  // namespace statmod_cli
