/*
 * Ties a worksheet to the text its columns were just read from, recording the column names and row
 * count as they stand at the call, before later edits can change them.
 */
#include "host/csv_source.h"

#include <utility>

namespace host {

void KeepCsvSource(Worksheet& sheet, std::shared_ptr<const void> owner, const char* text,
                   std::size_t size, bool mapped, const CsvFormat& format) {
  auto source = std::make_shared<CsvSource>();
  source->owner = std::move(owner);
  source->text = text;
  source->size = size;
  source->mapped = mapped;
  source->format = format;
  for (int c = 0; c < sheet.columnCount(); ++c) source->names.push_back(sheet.column(c).name);
  source->rows = sheet.rowCount();
  sheet.SetSource(std::move(source));
}

}  // namespace host
