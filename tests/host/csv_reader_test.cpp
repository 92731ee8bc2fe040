// The CSV reader gives the same worksheet, notes and refusals whether the rows are read whole by
// the scanner or cut into pieces read by several threads (those of the common form without the
// scanner), and whether the text is in memory or a mapped file whose pages are given back as
// they are read.
#include "host/csv_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/csv_mapping.h"
#include "support/block_checks.h"

namespace {

using host::CsvImportResult;
using host::Worksheet;
using host::csv::ReadCsv;
using host::csv::ReadOptions;

// Everything a reading gives, as text, numbers by their bits.
std::string Describe(const CsvImportResult& result, const Worksheet& sheet) {
  std::string out = (result.ok ? "ok " : "refused ") + result.message + "|" +
                    std::to_string(static_cast<int>(result.likelySeparator)) + "\n";
  for (const std::string& note : result.notNumbers) out += "note " + note + "\n";
  out += std::to_string(sheet.rowCount()) + " rows\n";
  for (int j = 0; j < sheet.columnCount(); ++j) {
    const host::WorksheetColumn& column = sheet.column(j);
    out += column.name + " " + column.kind + std::to_string(column.textWidth) + ":";
    for (int row = 0; row < sheet.rowCount(); ++row) {
      if (column.kind == 'N') {
        const double value = sheet.NumberAt(j, row);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        out += " " + std::to_string(bits);
      } else {
        out += " [" + sheet.TextAt(j, row) + "]";
      }
    }
    out += "\n";
  }
  return out;
}

std::string Read(const std::string& text, const ReadOptions& options,
                 const host::CsvFormat& format = host::CsvFormat()) {
  const int before = testing_support::LiveBlocks();
  std::string described;
  {
    Worksheet sheet;
    const CsvImportResult result =
        ReadCsv(text.data(), text.size(), false, std::string(), format, sheet, options);
    described = Describe(result, sheet);
    EXPECT_TRUE(testing_support::NoBlockLocked()) << text;
  }
  EXPECT_EQ(testing_support::LiveBlocks(), before) << text;
  return described;
}

ReadOptions Pieces(std::size_t bytes, unsigned threads) {
  ReadOptions options;
  options.pieceBytes = bytes;
  options.threads = threads;
  return options;
}

// The rows read whole, every line by the scanner.
ReadOptions Whole(const std::string& text) {
  ReadOptions options = Pieces(text.size() + 1, 1);
  options.plainPieces = false;
  return options;
}

TEST(CsvReader, PiecesAndThreadsDoNotChangeTheReading) {
  const std::string rows100 = [] {
    std::string text;
    for (int i = 0; i < 100; ++i) text += std::to_string(i) + "," + std::to_string(i % 7) + ".5\n";
    return text;
  }();
  struct Case {
    const char* what;
    std::string text;
    host::CsvFormat format = host::CsvFormat();
  };
  const Case cases[] = {
      {"numbers, CR LF, no final line end", "A,B\r\n" + rows100 + "1,2\r\n3,4"},
      {"blank lines and blank first fields", "A,B\n1,2\n\n \t\n,3\n\r\n4,\n\n"},
      {"one column: inner blank lines are missing, trailing ones are not rows",
       "Y\n1\n\n\n2\n \n\n3\n\n \n\n"},
      {"one column beginning with blank lines", "Y\n\n\n\n1\n"},
      {"one column of blank lines only", "Y\n\n\n \n"},
      {"a text column whose first text is late", "A,T\n" + rows100 + "5,x\n6,7\n7,\n"},
      {"text beside NA, widths from every piece", "T,N\n1,NA\nab,2\n1234567,NaN\n,3\n"},
      {"too many fields late", "A,B\n" + rows100 + "1,2,3\n"},
      {"too few fields, a refusal in an earlier piece wins", "A,B\n1\n" + rows100 + "1,2,3\n"},
      {"a zero byte", "A,B\n" + rows100 + std::string("1,x\0y\n", 6)},
      {"a stray quote mark before quoted line breaks", "A,B\n1,x\"y\n2,\"p\nq\"\n" + rows100},
      {"a quoted field of many lines, CR LF inside",
       "A,T\n" + rows100 + "1,\"a\r\nb\nc,\"\"d\"\"\ne\"\n2,x\n"},
      {"quoted line breaks across pieces",
       "A,T\n" + rows100 + "1,\"two\nlines\"\n2,\"say \"\"hi\"\"\"\n"},
      {"a quote error after many rows", "A,B\n" + rows100 + "1,x\"\n"},
      {"an open quote", "A,B\n" + rows100 + "1,\"x\n2,3\n"},
      {"lone CR line ends", "A,B\r1,2\r\r3,4\r"},
      {"decimal commas with semicolons", "A;B\n1,5;2\n\"3,25\";x\n", {';', true}},
      {"beyond the range of doubles", "A\n1\n1e999\n"},
  };
  for (const Case& c : cases) {
    const std::string whole = Read(c.text, Whole(c.text), c.format);
    EXPECT_EQ(Read(c.text, Pieces(c.text.size() + 1, 1), c.format), whole) << c.what;
    EXPECT_EQ(Read(c.text, Pieces(1, 1), c.format), whole) << c.what;
    EXPECT_EQ(Read(c.text, Pieces(1, 4), c.format), whole) << c.what;
    EXPECT_EQ(Read(c.text, Pieces(7, 3), c.format), whole) << c.what;
  }
}

// A file of some megabytes with a text column (three passes), read in pieces by threads from its
// mapping, whose pages are given back as each pass goes: the same as the text read from memory.
TEST(CsvReader, AMappedFileReadInPiecesIsItsText) {
  std::string text = "Y,G,T\n";
  for (int i = 0; i < 200000; ++i) {
    text += std::to_string(i * 0.125) + "," + std::to_string(i % 13) + "," +
            (i % 1000 == 999 ? "t" + std::to_string(i) : std::to_string(i)) + "\n";
  }
  const std::string path = ::testing::TempDir() + "statmods_csv_reader_mapped.csv";
  std::ofstream(path, std::ios::binary) << text;
  host::csv::MappedFile file;
  std::string reason;
  ASSERT_TRUE(file.Open(path, &reason)) << reason;
  Worksheet sheet;
  const CsvImportResult result = ReadCsv(file.data(), file.size(), true, std::string(),
                                         host::CsvFormat(), sheet, Pieces(256 << 10, 4));
  EXPECT_EQ(Describe(result, sheet), Read(text, Whole(text)));
  EXPECT_EQ(sheet.column(2).kind, 'C');
  std::remove(path.c_str());
}

}  // namespace
