// The CSV text a worksheet was read from, kept with the worksheet (Worksheet::SetSource) for as
// long as it holds the columns read from it: a mapped file stays mapped (its pages given back
// to the system as they are read, so that keeping it costs address space, not memory), text read
// from a pipe stays in memory. A save then writes the cells the run did not change as they were
// read, byte for byte (csv_export.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/csv_import.h"
#include "host/worksheet.h"

namespace host {

struct CsvSource : WorksheetSource {
  std::shared_ptr<const void> owner;  // what holds the text: the mapping, or the bytes
  const char* text = nullptr;
  std::size_t size = 0;
  bool mapped = false;  // a file mapping, whose pages are given back as they are read
  CsvFormat format;
  // The worksheet's columns read from the text, as the import named them, first to last.
  std::vector<std::string> names;
  int rows = 0;
};

// Leaves the text of a worksheet that was just read from it with the worksheet.
void KeepCsvSource(Worksheet& sheet, std::shared_ptr<const void> owner, const char* text,
                   std::size_t size, bool mapped, const CsvFormat& format);

}  // namespace host
