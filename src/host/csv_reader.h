// The CSV import's reader over text held whole in memory (a mapped file, or text in memory).
//
// The text is read in up to three passes: the first checks every row and counts them, the
// second fills the worksheet's numeric blocks and learns which columns are text and how wide
// their values are, the third (when there are text columns) fills their blocks. Nothing but the
// worksheet's own blocks is held, whatever the size of the text. The rows are cut into pieces at
// line feeds and the pieces read in parallel (a piece that would begin inside a quoted field,
// after an odd number of quote marks, is joined to the one before it); their results are joined
// in the order of the text, so that the worksheet and every refusal are the same whatever the
// number of pieces and threads.
#pragma once

#include <cstddef>
#include <string>

#include "host/csv_import.h"
#include "host/worksheet.h"

namespace host::csv {

struct ReadOptions {
  unsigned threads = 0;  // threads that read at once; 0: one per processor of the affinity mask
  std::size_t pieceBytes = 0;  // bytes of a piece (cut at the next line end); 0: as suits
  // Pieces of the common form (no quote mark, CR or zero byte, a field for each column on every
  // line) read without the scanner; false reads every piece with it, for comparison.
  bool plainPieces = true;
  // ReadCsvRows (csv_rows.h): every column, in the order of the text, in place of those chosen.
  bool everyColumn = false;
};

// Reads size bytes at text into the worksheet, replacing its contents. mapped: the text is a
// file mapped into memory, whose pages are given back once read. A refusal of the content
// starts with where.
CsvImportResult ReadCsv(const char* text, std::size_t size, bool mapped, const std::string& where,
                        const CsvFormat& format, Worksheet& sheet,
                        const ReadOptions& options = ReadOptions());

}  // namespace host::csv
