// Fuzzes the reader of statmod nested's cell summaries (--cells): any bytes, as the cells file of
// a two-factor analysis in either format, are either refused with a message or checked and
// loaded as a worksheet of one row per cell; never a crash, a locked block or a leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/csv_import.h"
#include "host/worksheet.h"
#include "modules/nested/cli_cells.h"
#include "platform/memory_blocks.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string path;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (path.empty()) path = "/tmp/statmod-cells-fuzz-" + std::to_string(::getpid()) + ".csv";
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const int blocksBefore = platform::GetBlockStatistics().liveBlocks;
  const std::vector<std::string> factors = {"a", "b"};
  // The file's format as --separator and --decimal-comma give it: the default, and a European
  // spreadsheet's.
  host::CsvFormat european;
  european.separator = ';';
  european.decimalComma = true;
  for (const host::CsvFormat& format : {host::CsvFormat(), european}) {
    for (const char* response : {"y", "mean"}) {
      const std::string refusal =
          nested_tool::CheckCellsFile(path, format, response, factors, 9.0e15);
      if (!refusal.empty()) continue;
      host::Worksheet sheet;
      const std::string error = nested_tool::LoadCellsWorksheet(path, format, response, sheet);
      if (!error.empty()) continue;
      Require(sheet.Find("a") >= 0 && sheet.Find("b") >= 0 && sheet.Find(response) >= 0);
      for (int c = 0; c < sheet.columnCount(); ++c) {
        Require(platform::BlockLockCount(sheet.column(c).data) == 0);
      }
    }
  }
  Require(platform::GetBlockStatistics().liveBlocks == blocksBefore);
  return 0;
}
