// Differential fuzzing of the CSV reader against Debian's libcsv, in its strict mode with the
// options the reader's rules match (RFC 4180 quoting, nothing trimmed as a space, every line end
// reported): for any bytes, both give the same fields row by row, or both refuse, libcsv at the
// byte where the reader stops. Compared at the level of fields, where the two agree by design;
// what the import makes of the fields (blank lines, NA, the header) is above it. libcsv reports
// the LF of a CR LF pair as a row of its own with no fields, which the reader takes as part of
// the line end: such a row is dropped from libcsv's side.
//
// Besides: every value the reader reads as a number has the bits strtod gives for it, and the
// import gives the same worksheet or refusal whether the rows are read whole by the scanner or in
// pieces by several threads (those of the common form without the scanner).
#include <csv.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/csv_reader.h"
#include "host/csv_scan.h"
#include "host/csv_values.h"
#include "host/worksheet.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// A field as text, a row end as "\n" and the number of fields.
using Events = std::vector<std::string>;

struct LibcsvSide {
  Events events;
  std::size_t fieldsInRow = 0;
  bool afterCarriageReturn = false;
};

int NothingIsSpace(unsigned char) {
  return 0;
}

void OnLibcsvField(void* field, std::size_t length, void* data) {
  LibcsvSide& side = *static_cast<LibcsvSide*>(data);
  side.events.emplace_back(field != nullptr ? static_cast<const char*>(field) : "", length);
  ++side.fieldsInRow;
}

void OnLibcsvRow(int terminator, void* data) {
  LibcsvSide& side = *static_cast<LibcsvSide*>(data);
  const bool pairedFeed = terminator == '\n' && side.afterCarriageReturn && side.fieldsInRow == 0;
  side.afterCarriageReturn = terminator == '\r';
  if (pairedFeed) {
    side.afterCarriageReturn = false;
    return;
  }
  side.events.push_back("\n" + std::to_string(side.fieldsInRow));
  side.fieldsInRow = 0;
}

struct ReaderSide {
  bool Field(std::size_t, const char* text, std::size_t length, bool doubled, std::int64_t) {
    std::string& field = events.emplace_back();
    for (std::size_t i = 0; i < length; ++i) {
      field += text[i];
      if (doubled && text[i] == '"') ++i;
    }
    return true;
  }
  bool RowEnd(std::size_t fields, std::int64_t, const char*) {
    events.push_back("\n" + std::to_string(fields));
    return true;
  }
  Events events;
};

// The number strtod reads from a value the reader reads as one: blanks around it dropped, a
// decimal comma made a point.
void CheckNumber(const std::string& value, bool decimalComma) {
  double number = 0.0;
  if (host::csv::ReadValue(value.data(), value.size(), decimalComma, &number) !=
      host::CellReading::kNumber) {
    return;
  }
  std::string text = value;
  if (decimalComma) {
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
  }
  const double expected = std::strtod(text.c_str(), nullptr);
  Require(std::memcmp(&number, &expected, sizeof number) == 0);
  double shortNumber = 0.0;
  if (host::csv::ReadShortDecimal(value.data(), value.size(), decimalComma ? ',' : '.',
                                  &shortNumber)) {
    Require(std::memcmp(&shortNumber, &expected, sizeof number) == 0);
  }
}

std::string Import(std::string_view text, const host::CsvFormat& format,
                   const host::csv::ReadOptions& options) {
  host::Worksheet sheet;
  const host::CsvImportResult result =
      host::csv::ReadCsv(text.data(), text.size(), false, std::string(), format, sheet, options);
  std::string out = result.message;
  for (const std::string& note : result.notNumbers) out += "|" + note;
  for (int j = 0; j < sheet.columnCount(); ++j) {
    const host::WorksheetColumn& column = sheet.column(j);
    out += "|" + column.name + column.kind + std::to_string(column.textWidth);
    for (int row = 0; row < sheet.rowCount(); ++row) {
      const double value = sheet.NumberAt(j, row);
      out += "," + sheet.TextAt(j, row) + std::string(reinterpret_cast<const char*>(&value), 8);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte, when there is one, chooses the separator and the decimal comma.
  host::CsvFormat format;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!text.empty()) {
    static const char kSeparators[] = {',', ';', '\t', '|'};
    const unsigned char choice = static_cast<unsigned char>(text[0]);
    format.separator = kSeparators[choice & 3];
    format.decimalComma = (choice & 4) != 0 && format.separator != ',';
    text.remove_prefix(1);
  }

  LibcsvSide libcsv;
  csv_parser parser;
  Require(csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) == 0);
  csv_set_delim(&parser, static_cast<unsigned char>(format.separator));
  csv_set_space_func(&parser, NothingIsSpace);
  const std::size_t done =
      csv_parse(&parser, text.data(), text.size(), OnLibcsvField, OnLibcsvRow, &libcsv);
  const bool libcsvParsed = done == text.size();
  const bool libcsvFinished =
      libcsvParsed && csv_fini(&parser, OnLibcsvField, OnLibcsvRow, &libcsv) == 0;
  csv_free(&parser);

  ReaderSide reader;
  const host::csv::ScanTable table(format.separator);
  const host::csv::ScanResult scan =
      host::csv::ScanCsv(text.data(), text.data() + text.size(), format.separator, table, reader);
  switch (scan.stop) {
    case host::csv::ScanStop::kEnd:
      Require(libcsvFinished);
      break;
    case host::csv::ScanStop::kQuoteInField:
    case host::csv::ScanStop::kTextAfterQuote:
      Require(!libcsvParsed && static_cast<std::size_t>(scan.at - text.data()) == done);
      break;
    case host::csv::ScanStop::kOpenQuote:
      Require(libcsvParsed && !libcsvFinished);
      break;
    default:
      Require(false);
  }
  // The fields before a refusal are the same too.
  Require(reader.events == libcsv.events);

  for (const std::string& event : reader.events) {
    if (event.empty() || event[0] != '\n') CheckNumber(event, format.decimalComma);
  }

  host::csv::ReadOptions whole;
  whole.threads = 1;
  whole.pieceBytes = text.size() + 1;
  whole.plainPieces = false;
  host::csv::ReadOptions pieces;
  pieces.threads = 2;
  pieces.pieceBytes = 1 + static_cast<std::size_t>(size > 0 ? data[0] >> 3 : 0) % 16;
  Require(Import(text, format, whole) == Import(text, format, pieces));
  return 0;
}
