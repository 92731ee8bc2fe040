// The header line of a CSV worksheet: the column names as the file writes them, and where the
// rows begin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/csv_import.h"

namespace host::csv {

struct CsvHeader {
  std::string error;               // why the header is refused, from "line N"; empty when it is not
  char likelySeparator = 0;        // see CsvImportResult
  std::vector<std::string> names;  // normalised; any text, repeats allowed
  const char* rows = nullptr;      // where the first row begins
  std::int64_t rowsLine = 1;       // the line of rows, counted from 1
};

// Reads the header from [begin, end) (after any byte order mark): blank lines before it are
// skipped. The format has been checked.
CsvHeader ReadHeader(const char* begin, const char* end, const CsvFormat& format);

}  // namespace host::csv
