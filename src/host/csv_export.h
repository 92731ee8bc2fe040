// Saving the reference host's worksheet as CSV (RFC 4180 quoting), in the form the CSV import
// reads back: the column names on the first line (each column's fileName, whatever its form: a
// column renamed for a run keeps the name of its file), then one line per row. A numeric cell is
// written in the shortest decimal form that reads back as the same double; a missing value is an
// empty field. A text cell is written as it is held, quoted when it holds a separator, a quote, a
// line break or blanks at its ends.
#pragma once

#include <string>

#include "host/worksheet.h"

namespace host {

std::string WorksheetCsvText(const Worksheet& sheet);

// Writes the worksheet to a file; false with a message when it cannot be written. The text is
// written to a temporary file beside the target and moved over it, so a failed save leaves the
// file as it was.
bool SaveWorksheetCsv(const Worksheet& sheet, const std::string& path, std::string& error);

}  // namespace host
