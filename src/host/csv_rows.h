// Reading chosen columns of a CSV text row by row, in pieces on several threads, without
// holding the columns: each piece of the rows hands its rows to a sink of its own.
//
// The text is checked and its rows counted first, as the import does (csv_reader.h), so that a
// text the import refuses is refused here with the same message; the pieces are then read again
// and every row's fields of the chosen columns given to the piece's sink, in the order of the
// rows. The pieces are cut at line ends every ReadOptions::pieceBytes bytes (4 MB when 0), never
// by the number of threads, so that which rows make a piece is the same for any number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/csv_import.h"
#include "host/csv_reader.h"

namespace host::csv {

// A field as written: its text (quotes removed only when doubled is false; a doubled field still
// holds each doubled quote mark twice), valid while the sink's Row runs.
struct FieldText {
  const char* text = nullptr;
  std::size_t length = 0;
  bool doubled = false;  // the field holds doubled quote marks
  bool quoted = false;   // the field was quoted: an NA in it is text, not a missing value
};

// Receives the rows of one piece.
class RowSink {
 public:
  virtual ~RowSink() = default;
  // Row `row` (counted from 0 over the whole text): fields[k] is the field of the k-th chosen
  // column.
  virtual void Row(std::int64_t row, const FieldText* fields) = 0;
  // The piece's rows are all given (from the thread that read them).
  virtual void End() {}
};

// Makes the sinks of the pieces.
class RowSinks {
 public:
  virtual ~RowSinks() = default;
  // Called once, before any row, with the number of pieces; then Sink(k) for piece k (k in file
  // order), from the thread that reads it.
  virtual void Begin(std::size_t pieceCount) = 0;
  virtual RowSink& Sink(std::size_t piece) = 0;
};

struct RowsResult {
  bool ok = false;
  std::string message;  // why the text was refused, or which chosen column it lacks
  std::int64_t rows = 0;
  std::vector<std::string> names;  // the chosen columns' names as the header writes them
};

// Reads the fields of the columns named `chosen` (letter case aside) of every row of the text.
// A column that is not there stops the reading before any row (message: "no column NAME"), as
// does a name that reaches no column as a worksheet's would not (Worksheet::Find: it breaks the
// rules, or several columns bear it).
// mapped: the text is a mapped file, whose pages are given back as they are read.
RowsResult ReadCsvRows(const char* text, std::size_t size, bool mapped, const std::string& where,
                       const CsvFormat& format, const std::vector<std::string>& chosen,
                       RowSinks& sinks, const ReadOptions& options = ReadOptions());

// The same over a regular file, mapped into memory.
RowsResult ReadCsvFileRows(const std::string& path, const CsvFormat& format,
                           const std::vector<std::string>& chosen, RowSinks& sinks,
                           unsigned threads = 0);

}  // namespace host::csv
