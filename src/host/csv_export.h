// Saving the reference host's worksheet as CSV (RFC 4180 quoting), in the form the CSV import
// reads back: the column names on the first line, then one line per row.
//
// Columns the worksheet read from CSV text that it still holds (csv_source.h) and that the run
// did not change are written as they were read, field by field, quotes and all (a blank first
// field of a row is written empty), with the header's names as written there, the separator,
// decimal mark and line end of that text; the columns after them follow in that format. Every
// column is saved under the name its file gave it (fileName), one renamed for a run too. Any
// other column (a changed one, one added by the run, every column of a worksheet with no
// source) writes a number in the shortest decimal form that reads back as the same double, a
// missing value as an empty field, and a text cell as it is held, quoted when it holds the
// separator, a quote, a line break or blanks at its ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/worksheet.h"

namespace host {

// Takes the saved text piece by piece, in order; false when it could not (a full disk).
using CsvAppend = std::function<bool(std::string_view)>;

// Writes the worksheet through append; false when append refused a piece, or (with the reason in
// *why) when the text the columns were read from no longer reads as it did.
bool WriteWorksheetCsv(const Worksheet& sheet, const CsvAppend& append, std::string* why = nullptr);

// The same text as one string.
std::string WorksheetCsvText(const Worksheet& sheet);

}  // namespace host
