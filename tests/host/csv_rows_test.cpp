// Reading chosen columns row by row: every row given once, to the sink of its piece, with its
// number and the fields the import would read, however small the pieces and many the threads;
// a text the import refuses is refused alike.
#include "host/csv_rows.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/csv_reader.h"
#include "host/worksheet.h"

namespace {

using host::csv::FieldText;

// The rows each piece was given, by row number: the chosen fields as text.
class RecordingSinks : public host::csv::RowSinks {
 public:
  struct Piece : host::csv::RowSink {
    std::vector<std::pair<std::int64_t, std::vector<std::string>>> rows;
    bool ended = false;
    std::size_t width = 0;
    void Row(std::int64_t row, const FieldText* fields) override {
      std::vector<std::string> values;
      for (std::size_t k = 0; k < width; ++k) {
        std::string value;
        for (std::size_t i = 0; i < fields[k].length; ++i) {
          value += fields[k].text[i];
          if (fields[k].doubled && fields[k].text[i] == '"') ++i;
        }
        values.push_back(value);
      }
      rows.emplace_back(row, values);
    }
    void End() override { ended = true; }
  };
  explicit RecordingSinks(std::size_t width) : width_(width) {}
  void Begin(std::size_t pieceCount) override {
    pieces.clear();
    for (std::size_t k = 0; k < pieceCount; ++k) {
      pieces.push_back(std::make_unique<Piece>());
      pieces.back()->width = width_;
    }
  }
  host::csv::RowSink& Sink(std::size_t piece) override { return *pieces[piece]; }
  std::vector<std::unique_ptr<Piece>> pieces;

 private:
  std::size_t width_;
};

const std::string kText =
    "Y,Name,Skip,B\r\n"
    "1.5,\"a, quoted\",x,7\r\n"
    "\r\n"
    "2,\"say \"\"hi\"\"\",y,8\r\n"
    ",plain,z,\r\n"
    "4,\"two\nlines\",w,9\r\n";

TEST(CsvRows, EveryRowOnceWithTheImportsFieldsInPiecesOfAnySize) {
  host::Worksheet sheet;
  ASSERT_TRUE(host::ImportCsvText(kText, sheet).ok);
  for (std::size_t pieceBytes : {0u, 8u, 20u, 1000u}) {
    for (unsigned threads : {1u, 3u}) {
      host::csv::ReadOptions options;
      options.pieceBytes = pieceBytes;
      options.threads = threads;
      RecordingSinks sinks(3);
      const host::csv::RowsResult result =
          host::csv::ReadCsvRows(kText.data(), kText.size(), false, "", host::CsvFormat(),
                                 {"b", "y", "NAME"}, sinks, options);
      ASSERT_TRUE(result.ok) << result.message;
      EXPECT_EQ(result.rows, sheet.rowCount());
      EXPECT_EQ(result.names, (std::vector<std::string>{"B", "Y", "Name"}));
      std::map<std::int64_t, std::vector<std::string>> rows;
      for (const auto& piece : sinks.pieces) {
        EXPECT_TRUE(piece->ended);
        std::int64_t last = -1;
        for (const auto& row : piece->rows) {
          EXPECT_GT(row.first, last) << "rows in order within a piece";
          last = row.first;
          EXPECT_TRUE(rows.emplace(row.first, row.second).second) << "row given twice";
        }
      }
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(sheet.rowCount()));
      for (int row = 0; row < sheet.rowCount(); ++row) {
        const std::vector<std::string>& fields = rows[row];
        EXPECT_EQ(fields[2], sheet.TextAt(1, row)) << pieceBytes << " " << row;
        const double b = sheet.NumberAt(3, row);
        EXPECT_EQ(fields[0], b == -32768.0 ? "" : std::to_string(static_cast<int>(b)));
      }
    }
  }
}

TEST(CsvRows, RefusalsAndMissingColumns) {
  RecordingSinks sinks(2);
  const std::string bad = "Y,A\n1,2\n3\n";
  host::csv::RowsResult result = host::csv::ReadCsvRows(
      bad.data(), bad.size(), false, "f: ", host::CsvFormat(), {"Y", "A"}, sinks);
  EXPECT_FALSE(result.ok);
  host::Worksheet sheet;
  EXPECT_EQ(result.message, host::ImportCsvText(bad, sheet).message.insert(0, "f: "));
  const std::string good = "Y,A\n1,2\n";
  result = host::csv::ReadCsvRows(good.data(), good.size(), false, "", host::CsvFormat(),
                                  {"Y", "Z"}, sinks);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "no column Z");
  result = host::csv::ReadCsvRows(good.data(), good.size(), false, "", host::CsvFormat(),
                                  {"Y", "y"}, sinks);
  EXPECT_FALSE(result.ok);
}

}  // namespace
