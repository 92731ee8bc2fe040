// The pieces of the CSV import's refusals and notes: how a line, a column, a name or a value is
// named in a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// The character other than the separator in use that the names of a header line seem to be
// separated by (the candidate they hold most of: ',', ';', a tab or '|'); 0 when none.
char LikelySeparator(const std::vector<std::string>& names, char separator);

}  // namespace host::csv
