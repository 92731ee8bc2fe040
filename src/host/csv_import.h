// Loading the reference host's worksheet from CSV (RFC 4180 quoting).
//
// The first non-blank line holds the column names, one per field; every later line is one row
// with one field per column. A field that is empty or holds only spaces and tabs is a missing
// value. A column whose every present value is a finite decimal number is numeric (the number
// -32768 stands for a missing value, as everywhere in host data); any other column is text, its
// values kept byte for byte as written and its missing values empty. Blank lines are not rows
// (in a one-column file a blank line between rows is a missing value). A UTF-8 byte order mark
// at the start, CR LF or LF line ends and a missing final line break are all accepted.
//
// The separator may be another character than the comma (a semicolon, a tab, '|'), and numbers
// may be written with a decimal comma ("2,5"; a point then makes a value text). In a numeric
// column "NA" and "NaN" are missing values as well, as other statistics programs write them; in
// a text column an unquoted NA is missing (R writes a missing value so, and the text NA quoted),
// while "NaN" and a quoted "NA" are text.
//
// Every column keeps the name its header gives it, whatever its form (an empty one, a long one,
// one with blanks inside, one that another repeats): the rules of a name are for the columns an
// analysis uses (see column_names.h).
//
// A malformed file is refused with a message naming its line (counted from 1 in the file) and,
// where one is concerned, the column by number and name: a quote mark out of place or a quoted
// field left open at the end, a row with too few or too many fields, a header field of more than
// 4096 bytes, a header line that seems to be separated by another character than the separator
// in use (an unquoted name that holds another separator, or a quoted one followed by another
// separator; the refusal says which), no header line at all. A header line with no rows under it
// is a worksheet of 0 rows. A quoted empty field is a value, never a blank line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/worksheet.h"

namespace host {

// How the fields of a file are written.
struct CsvFormat {
  char separator = ',';
  bool decimalComma = false;  // "2,5" is two and a half; needs a separator other than ','
};

// Why a format cannot be read, empty when it can: the separator must be a tab or a punctuation
// mark other than the quote mark, '.', '+', '-' and '_', and a decimal comma needs a separator
// other than ','.
std::string CheckCsvFormat(const CsvFormat& format);

struct CsvImportResult {
  bool ok = false;
  std::string message;  // why the input was refused; empty when ok
  // Per column of the worksheet, for a text column where its first value that is not a number
  // is and what it holds ("line 4 holds \"1,5\", which is not a number"); empty for a numeric
  // column. A module that needs a number from a text column names that value.
  std::vector<std::string> notNumbers;
  // When the header line was refused because it seems separated by another character than the
  // separator in use: that character; otherwise 0.
  char likelySeparator = 0;
};

// Both replace the worksheet's contents; on refusal the worksheet is left empty. A regular file is
// mapped into memory and its pages given back as they are read, a pipe read into memory first;
// the text is read in passes (the rows counted and checked, the numbers filled, then the text
// columns), in pieces in parallel, so that no more than the worksheet's own blocks is held at
// once (see csv_reader.h). threads: how many read at once; 0, one per processor the process may
// run on. The worksheet is the same for any number.
CsvImportResult ImportCsvFile(const std::string& path, Worksheet& sheet,
                              const CsvFormat& format = CsvFormat(), unsigned threads = 0);
CsvImportResult ImportCsvText(std::string_view text, Worksheet& sheet,
                              const CsvFormat& format = CsvFormat(), unsigned threads = 0);

}  // namespace host
