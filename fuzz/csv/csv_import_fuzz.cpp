// Fuzzes the CSV import: any bytes give either a worksheet that keeps the worksheet's rules (and
// what the column name checks promise) or a refusal with a message and an empty worksheet, in
// every format; never a crash, a locked block or a leak.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/names.h"
#include "host/column_names.h"
#include "host/csv_import.h"
#include "host/worksheet.h"
#include "platform/memory_blocks.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckLoaded(const host::Worksheet& sheet) {
  const std::uint64_t rows = static_cast<std::uint64_t>(sheet.rowCount());
  for (int j = 0; j < sheet.columnCount(); ++j) {
    const host::WorksheetColumn& column = sheet.column(j);
    // A name is kept as the file wrote it, blanks around it aside; the name reaches its column
    // only when it follows the rules and no other column bears it.
    Require(NormaliseName(column.name) == column.name);
    const std::vector<int> bearers = sheet.ColumnsNamed(column.name);
    Require(std::find(bearers.begin(), bearers.end(), j) != bearers.end());
    const bool reachable = IsWellFormedName(column.name) && bearers.size() == 1;
    Require(sheet.IsReachable(j) == reachable);
    Require((sheet.Find(column.name) == j) == reachable);
    // A name that an analysis cannot use is refused with one it can, that no column bears.
    const host::ColumnNameFault fault = host::CheckUsedColumnName(sheet, column.name);
    Require(fault.why.empty() == (reachable || column.name.empty()));
    if (!fault.suggested.empty()) {
      Require(IsWellFormedName(fault.suggested) && sheet.ColumnsNamed(fault.suggested).empty());
    }
    if (column.kind == 'N') {
      Require(platform::BlockSize(column.data) == rows * sizeof(double));
    } else {
      Require(column.kind == 'C' && column.textWidth >= 1);
      Require(platform::BlockSize(column.data) == rows * column.textWidth);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int blocksBefore = platform::GetBlockStatistics().liveBlocks;
  {
    host::Worksheet sheet;
    // The first byte, when there is one, chooses the format: a comma, semicolon, tab or '|' as
    // the separator, with or without a decimal comma (refused with the comma).
    host::CsvFormat format;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!text.empty()) {
      static const char kSeparators[] = {',', ';', '\t', '|'};
      const unsigned char choice = static_cast<unsigned char>(text[0]);
      format.separator = kSeparators[choice & 3];
      format.decimalComma = (choice & 4) != 0;
      text.remove_prefix(1);
    }
    host::CsvImportResult result = host::ImportCsvText(text, sheet, format);
    if (result.ok) {
      Require(result.message.empty());
      CheckLoaded(sheet);
    } else {
      Require(!result.message.empty());
      Require(sheet.columnCount() == 0 && sheet.rowCount() == 0);
    }
    Require(platform::GetBlockStatistics().lockedBlocks == 0);
  }
  Require(platform::GetBlockStatistics().liveBlocks == blocksBefore);
  return 0;
}
