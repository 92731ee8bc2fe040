// The pieces of the CSV import's refusals and notes: how a line, a column, a name or a value is
// named in a message, and why a column name is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/csv_scan.h"

namespace host::csv {

// What is wrong where the scanner stopped at a fault of the quoting (the stops other than
// kEnd and kHandler).
std::string QuoteFault(ScanStop stop);

// A name or value as it may appear in a message: quoted, bytes that would not print escaped,
// and cut short when long.
std::string Quoted(const std::string& text);

std::string LineText(std::int64_t line);
// "column 3", with the name in quotes when there is one.
std::string ColumnText(std::size_t index, const std::string& name);
// "a tab" or "';'".
std::string SeparatorText(char separator);

// The character other than the separator in use that the names of a refused header line seem to
// be separated by; 0 when none.
char LikelySeparator(const std::vector<std::string>& names, char separator);

// A name in lower case: names that differ only in letter case meet.
std::string FoldedName(std::string name);

// Why a name that is not empty is refused, the rules and a name to take instead that is not
// among the names taken (in lower case, as FoldedName gives them).
std::string NameRefusal(const std::string& name,
                        const std::unordered_map<std::string, std::size_t>& taken);

}  // namespace host::csv
