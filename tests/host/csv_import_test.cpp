#include "host/csv_import.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/missing_value.h"
#include "support/block_checks.h"

#if defined(__unix__)
#include <unistd.h>
#endif

namespace {

using host::CsvImportResult;
using host::ImportCsvFile;
using host::ImportCsvText;
using host::Worksheet;
using testing_support::LiveBlocks;
using testing_support::NoBlockLocked;

struct ExpectedColumn {
  std::string name;
  char kind;
  std::vector<std::string> cells;  // as TextAt gives them: "" for a missing value
};

struct GoodCase {
  const char* what;
  std::string text;
  int rows;
  std::vector<ExpectedColumn> columns;
  host::CsvFormat format = host::CsvFormat();
};

host::CsvFormat Semicolons(bool decimalComma) {
  host::CsvFormat format;
  format.separator = ';';
  format.decimalComma = decimalComma;
  return format;
}

void ExpectWorksheet(const Worksheet& sheet, const GoodCase& c) {
  ASSERT_EQ(sheet.rowCount(), c.rows) << c.what;
  ASSERT_EQ(sheet.columnCount(), static_cast<int>(c.columns.size())) << c.what;
  for (int j = 0; j < sheet.columnCount(); ++j) {
    const ExpectedColumn& expected = c.columns[j];
    const host::WorksheetColumn& column = sheet.column(j);
    EXPECT_EQ(column.name, expected.name) << c.what;
    EXPECT_EQ(column.kind, expected.kind) << c.what << " " << expected.name;
    ASSERT_EQ(static_cast<int>(expected.cells.size()), c.rows) << c.what;
    for (int row = 0; row < c.rows; ++row) {
      EXPECT_EQ(sheet.TextAt(j, row), expected.cells[row])
          << c.what << " " << expected.name << " row " << row;
    }
  }
}

TEST(CsvImport, ReadsWellFormedInput) {
  const GoodCase cases[] = {
      {"LF line ends", "A,B\n1,x\n2,y\n", 2, {{"A", 'N', {"1", "2"}}, {"B", 'C', {"x", "y"}}}},
      {"CR LF, no final line break",
       "A,B\r\n1,x\r\n2,y",
       2,
       {{"A", 'N', {"1", "2"}}, {"B", 'C', {"x", "y"}}}},
      {"byte order mark and blank trailing lines",
       "\xEF\xBB\xBF"
       "A,B\n1,x\n\n\r\n \t\n",
       1,
       {{"A", 'N', {"1"}}, {"B", 'C', {"x"}}}},
      {"quoted commas, quotes and line breaks",
       "Name,Note\n\"a,b\",\"say \"\"hi\"\"\"\n\"two\nlines\",\"x\r\ny\"\n",
       2,
       {{"Name", 'C', {"a,b", "two\nlines"}}, {"Note", 'C', {"say \"hi\"", "x\r\ny"}}}},
      {"empty, blank and -32768 are missing",
       "A,B\n1,\n  ,x\n-32768,\"\"\n",
       3,
       {{"A", 'N', {"1", "", ""}}, {"B", 'C', {"", "x", ""}}}},
      {"kind of each column",
       "Dec,Nan,Hex,Mixed,Empty,Inf\n1e-3,nan,0x1A,1,,1\n-2.5,1,2,b,,inf\n",
       2,
       {{"Dec", 'N', {"0.001", "-2.5"}},
        {"Nan", 'C', {"nan", "1"}},
        {"Hex", 'C', {"0x1A", "2"}},
        {"Mixed", 'C', {"1", "b"}},
        {"Empty", 'N', {"", ""}},
        {"Inf", 'C', {"1", "inf"}}}},
      {"text kept as written, numbers read through blanks",
       "T,N\n  a b , 3 \n\"  \"\"q\"\"\",4\n",
       2,
       {{"T", 'C', {"  a b ", "  \"q\""}}, {"N", 'N', {"3", "4"}}}},
      {"header without rows", "A,B\n", 0, {{"A", 'N', {}}, {"B", 'N', {}}}},
      {"header alone, no line break", "Only", 0, {{"Only", 'N', {}}}},
      {"blank line between rows of a one-column file is missing",
       "Y\n1\n\n3\n\n\n",
       3,
       {{"Y", 'N', {"1", "", "3"}}}},
      {"blank lines between rows are no rows",
       "\n\nA,B\n1,2\n\n3,4\n",
       2,
       {{"A", 'N', {"1", "3"}}, {"B", 'N', {"2", "4"}}}},
      {"blanks around names", " A , b.2_x \n1,2\n", 1, {{"A", 'N', {"1"}}, {"b.2_x", 'N', {"2"}}}},
      {"NA and NaN are missing in a numeric column, NA in a text one too",
       "A,T,M\n1,NA,NA\n NA ,x, NaN\nNaN,NaN,\n",
       3,
       {{"A", 'N', {"1", "", ""}}, {"T", 'C', {"", "x", "NaN"}}, {"M", 'N', {"", "", ""}}}},
      {"as R writes them: NA unquoted is missing, \"NA\" quoted is text in a text column",
       "\"\",\"batch\",\"y\"\n\"1\",\"NA\",1\n\"2\",NA,NA\n\"3\",\"B1\",\"NA\"\n",
       3,
       {{"", 'N', {"1", "2", "3"}}, {"batch", 'C', {"NA", "", "B1"}}, {"y", 'N', {"1", "", ""}}}},
      {"names as spreadsheets write them, kept whatever their form",
       "\"\",tensile_strength,operator name,2nd_op,x,X,,\"a;b\",\"A\nB\"\n1,2,3,4,5,6,7,8,9\n",
       1,
       {{"", 'N', {"1"}},
        {"tensile_strength", 'N', {"2"}},
        {"operator name", 'N', {"3"}},
        {"2nd_op", 'N', {"4"}},
        {"x", 'N', {"5"}},
        {"X", 'N', {"6"}},
        {"", 'N', {"7"}},
        {"a;b", 'N', {"8"}},
        {"A\nB", 'N', {"9"}}}},
      {"header after blank lines", "\n\r\nA,a\n1,2\n", 1, {{"A", 'N', {"1"}}, {"a", 'N', {"2"}}}},
      {"a quoted empty field is a value, not a blank line",
       "Y\n1\n\"\"\n",
       2,
       {{"Y", 'N', {"1", ""}}}},
      {"a one-column file with an empty name", "\"\"\n1\n", 1, {{"", 'N', {"1"}}}},
      {"semicolons with decimal commas",
       "A;B;T\n1,5;-2;x,y\n\"3,25\";1e3;2\n",
       2,
       {{"A", 'N', {"1.5", "3.25"}}, {"B", 'N', {"-2", "1000"}}, {"T", 'C', {"x,y", "2"}}},
       Semicolons(true)},
      {"a point is no decimal comma",
       "A;B\n1.5;1,5\n",
       1,
       {{"A", 'C', {"1.5"}}, {"B", 'N', {"1.5"}}},
       Semicolons(true)},
      {"semicolons, commas in values",
       "A;B\n1,5;2\n",
       1,
       {{"A", 'C', {"1,5"}}, {"B", 'N', {"2"}}},
       Semicolons(false)},
      {"tabs", "A\tB\n1\t 2 \n", 1, {{"A", 'N', {"1"}}, {"B", 'N', {"2"}}}, {'\t', false}},
  };
  for (const GoodCase& c : cases) {
    const int before = LiveBlocks();
    {
      Worksheet sheet;
      CsvImportResult result = ImportCsvText(c.text, sheet, c.format);
      ASSERT_TRUE(result.ok) << c.what << ": " << result.message;
      EXPECT_EQ(result.message, "") << c.what;
      ExpectWorksheet(sheet, c);
      EXPECT_TRUE(NoBlockLocked()) << c.what;
    }
    EXPECT_EQ(LiveBlocks(), before) << c.what;
  }
}

TEST(CsvImport, MissingValueIsTheHostsOwn) {
  Worksheet sheet;
  ASSERT_TRUE(ImportCsvText("A,T\n,\n-32768,-32768\n-32768.0,x\n", sheet).ok);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(sheet.NumberAt(0, row), kMissingValue) << row;
  // In a text column the same characters are text.
  EXPECT_EQ(sheet.column(1).kind, 'C');
  EXPECT_EQ(sheet.TextAt(1, 1), "-32768");
  EXPECT_EQ(sheet.TextAt(1, 0), "");
  EXPECT_EQ(sheet.column(1).textWidth, 6);
}

struct BadCase {
  const char* what;
  std::string text;
  std::vector<std::string> fragments;
  host::CsvFormat format = host::CsvFormat();
  char likelySeparator = 0;
};

TEST(CsvImport, RefusesMalformedInputNamingLineAndColumn) {
  const BadCase cases[] = {
      {"quote left open at the end",
       "A,B\n1,2\n3,\"x\n4,5\n",
       {"line 3, column 2 (\"B\")", "no closing quote"}},
      {"quote inside an unquoted field", "A,B\n1,x\"y\n", {"line 2, column 2 (\"B\")", "quote"}},
      {"text after a closing quote",
       "A,B\n1,\"x\"y\n",
       {"line 2, column 2 (\"B\")", "closing quote"}},
      {"blank before an opening quote", "A,B\n1, \"y\"\n", {"line 2, column 2 (\"B\")"}},
      {"open quote in the header", "\"A,B\n1,2\n", {"line 1, column 1", "no closing quote"}},
      {"quote error after CR LF and blank lines",
       "A\r\n\r\n1\r\nx\"\r\n",
       {"line 4, column 1 (\"A\")"}},
      {"too few fields, counted past a quoted line break",
       "A,B\r\n\"p\r\nq\",1\r\n2\r\n",
       {"line 4", "expected 2 fields, found 1", "column 2 (\"B\")"}},
      {"too few fields on a last line without line break",
       "A,B\n1,2\n3",
       {"line 3", "expected 2 fields, found 1", "column 2 (\"B\")"}},
      {"too many fields",
       "A,B\n1,2\n\n3,4,5\n",
       {"line 4", "expected 2 fields, found 3", "column 3"}},
      {"semicolons read with commas",
       "Y;A;B\n1,5;1;2\n",
       {"line 1: the header line seems separated by ';', not by ','"},
       host::CsvFormat(),
       ';'},
      {"commas read with semicolons",
       "Y,A\n1,2\n",
       {"seems separated by ',', not by ';'"},
       Semicolons(false),
       ','},
      {"tabs read with commas",
       "Y\tA\n1\t2\n",
       {"seems separated by a tab"},
       host::CsvFormat(),
       '\t'},
      {"a name holding another separator among names",
       "id,weight;kg\n1,2\n",
       {"line 1: the header line seems separated by ';'"},
       host::CsvFormat(),
       ';'},
      {"quoted names separated by semicolons, as R's write.csv2 writes them",
       "\n\"\";\"batch\";\"y\"\n\"1\";\"B1\";1,5\n",
       {"line 2: the header line seems separated by ';', not by ','; read the file with ';' as "
        "the separator"},
       host::CsvFormat(),
       ';'},
      {"quoted names separated by commas read with semicolons",
       "\"Y\",\"A\"\n1,2\n",
       {"line 1: the header line seems separated by ',', not by ';'"},
       Semicolons(false),
       ','},
      {"decimal comma with comma separator",
       "A\n1\n",
       {"a decimal comma needs a separator"},
       {',', true}},
      {"quote mark as separator", "A\n1\n", {"the separator must be"}, {'"', false}},
      {"point as separator", "A\n1\n", {"the separator must be"}, {'.', false}},
      {"text after a closing quote in the header",
       "\"A\"B,C\n",
       {"line 1, column 1", "closing quote"}},
      {"empty input", "", {"no header line"}},
      {"blank lines only", "\n \r\n\t\n", {"no header line"}},
      {"byte order mark only", "\xEF\xBB\xBF", {"no header line"}},
      {"zero byte in a value", std::string("A\nx\0y\n", 6), {"line 2, column 1 (\"A\")", "zero"}},
  };
  for (const BadCase& c : cases) {
    const int before = LiveBlocks();
    Worksheet sheet;
    CsvImportResult result = ImportCsvText(c.text, sheet, c.format);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.likelySeparator, c.likelySeparator) << c.what;
    for (const std::string& fragment : c.fragments) {
      EXPECT_NE(result.message.find(fragment), std::string::npos)
          << c.what << ": \"" << result.message << "\" lacks \"" << fragment << "\"";
    }
    EXPECT_EQ(sheet.columnCount(), 0) << c.what;
    EXPECT_EQ(sheet.rowCount(), 0) << c.what;
    EXPECT_EQ(LiveBlocks(), before) << c.what;
    EXPECT_TRUE(NoBlockLocked()) << c.what;
  }
}

// A header field far longer than a name is refused while it is read, before the parser has the
// whole of it: here the refusal comes before the stray quote mark further on in the same field,
// which is what the parser would otherwise have refused first.
TEST(CsvImport, AnOverlongHeaderFieldIsRefusedBeforeItEnds) {
  const std::string text = "A," + std::string(1 << 20, 'x') + "\"\n1,2\n";
  Worksheet sheet;
  CsvImportResult result = ImportCsvText(text, sheet);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "line 1, column 2 (\"" + std::string(40, 'x') +
                                "...\"): a header field of more than 4096 bytes is no column name");
  EXPECT_EQ(sheet.columnCount(), 0);
  // Blanks around a name are not mistaken for a long name.
  CsvImportResult padded = ImportCsvText(
      "\"A\"," + std::string(3000, ' ') + "B" + std::string(1000, ' ') + "\n1,2\n", sheet);
  EXPECT_TRUE(padded.ok) << padded.message;
}

// 100,000 columns: each new name is checked against the others through the worksheet's index,
// not by comparing it with every earlier name (bench/csv/many_columns_bench times it).
TEST(CsvImport, ManyColumnsAreReadAndFound) {
  const int count = 100000;
  std::string header, row;
  for (int j = 0; j < count; ++j) {
    header += (j > 0 ? "," : "") + std::string("C") + std::to_string(j);
    row += (j > 0 ? ",1" : "1");
  }
  Worksheet sheet;
  CsvImportResult result = ImportCsvText(header + "\n" + row + "\n", sheet);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(sheet.columnCount(), count);
  EXPECT_EQ(sheet.Find("c99999"), count - 1);
  EXPECT_EQ(sheet.Find(" C5 "), 5);
  EXPECT_EQ(sheet.Find("C100000"), -1);
  EXPECT_FALSE(sheet.AddNumericColumn("c12", {1.0})) << "a repeated name is still refused";
}

TEST(CsvImport, RefusalEmptiesAWorksheetThatHeldData) {
  Worksheet sheet;
  ASSERT_TRUE(ImportCsvText("A,B\n1,2\n", sheet).ok);
  const int loaded = LiveBlocks();
  EXPECT_FALSE(ImportCsvText("A,B\n1,2\n3\n", sheet).ok);
  EXPECT_EQ(sheet.columnCount(), 0);
  EXPECT_EQ(LiveBlocks(), loaded - 2);
  ASSERT_TRUE(ImportCsvText("C\n5\n", sheet).ok);  // and a later import starts afresh
  EXPECT_EQ(sheet.Find("A"), -1);
  EXPECT_EQ(sheet.NumberAt(0, 0), 5);
}

TEST(CsvImport, FailedAllocationLeavesNothingBehind) {
  testing_support::AllocationFailureGuard guard;
  const std::string text = "A,B,C\n1,x,2\n3,y,4\n";
  const int before = LiveBlocks();
  for (int k = 1; k <= 3; ++k) {
    Worksheet sheet;
    platform::FailAllocationAt(k);
    CsvImportResult result = ImportCsvText(text, sheet);
    EXPECT_FALSE(result.ok) << k;
    const std::string column = "column " + std::to_string(k);
    EXPECT_NE(result.message.find("not enough memory for " + column), std::string::npos)
        << result.message;
    EXPECT_EQ(sheet.columnCount(), 0) << k;
    EXPECT_EQ(LiveBlocks(), before) << k;
    EXPECT_TRUE(NoBlockLocked()) << k;
  }
}

// Rows whose CR LF line ends straddle the 1 MiB pieces that the input is parsed in, then a fault:
// its line number is right only if both halves of the straddling pair make one line end.
std::pair<std::string, int> RowsAcrossPieces() {
  std::string text = "A\n";  // two bytes: a CR of a row lands on the last byte of the piece
  int rows = 0;
  while (text.size() < (std::size_t{1} << 20) + 100) {
    text += "1\r\n";
    ++rows;
  }
  EXPECT_EQ(text[(std::size_t{1} << 20) - 1], '\r');
  return {text, rows};
}

TEST(CsvImport, CountsLinesAcrossPiecesOfTheInput) {
  auto [text, rows] = RowsAcrossPieces();
  const std::string faultLine = "line " + std::to_string(rows + 2);
  Worksheet sheet;
  CsvImportResult quote = ImportCsvText(text + "x\"\r\n", sheet);
  EXPECT_NE(quote.message.find(faultLine + ", column 1"), std::string::npos) << quote.message;
  CsvImportResult fields = ImportCsvText(text + "1,2\r\n", sheet);
  EXPECT_NE(fields.message.find(faultLine + ": expected 1 fields, found 2"), std::string::npos)
      << fields.message;
  ASSERT_TRUE(ImportCsvText(text, sheet).ok);
  EXPECT_EQ(sheet.rowCount(), rows);
}

class CsvFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    written_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& path : written_) std::remove(path.c_str());
  }

 private:
  std::vector<std::string> written_;
};

TEST_F(CsvFile, ReadsAFileAsItsText) {
  const std::string text = "\xEF\xBB\xBFY,G\r\n1.5,\"a\r\nb\"\r\n,c\r\n";
  const std::string path = Write("statmods_host_good.csv", text);
  Worksheet fromFile;
  CsvImportResult result = ImportCsvFile(path, fromFile);
  ASSERT_TRUE(result.ok) << result.message;
  ExpectWorksheet(fromFile,
                  {"file", text, 2, {{"Y", 'N', {"1.5", ""}}, {"G", 'C', {"a\r\nb", "c"}}}});
}

TEST_F(CsvFile, RefusalsNameTheFile) {
  const std::string path = Write("statmods_host_bad.csv", "A,B\n1,2\n3\n");
  Worksheet sheet;
  CsvImportResult bad = ImportCsvFile(path, sheet);
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.message.rfind(path + ": line 3", 0), 0u) << bad.message;

  const std::string missing = ::testing::TempDir() + "statmods_host_no_such.csv";
  CsvImportResult absent = ImportCsvFile(missing, sheet);
  EXPECT_FALSE(absent.ok);
  EXPECT_NE(absent.message.find(missing), std::string::npos) << absent.message;
  EXPECT_NE(absent.message.find("No such file"), std::string::npos) << absent.message;

  CsvImportResult directory = ImportCsvFile(::testing::TempDir(), sheet);
  EXPECT_FALSE(directory.ok);
  EXPECT_NE(directory.message.find("directory"), std::string::npos) << directory.message;
  EXPECT_EQ(sheet.columnCount(), 0);
}

#if defined(__unix__)
TEST_F(CsvFile, ReadsAPipeThatCanBeReadOnce) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const char text[] = "A,T\n1,x\n2,y\n";
  ASSERT_EQ(write(ends[1], text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
  close(ends[1]);
  Worksheet sheet;
  CsvImportResult result = ImportCsvFile("/dev/fd/" + std::to_string(ends[0]), sheet);
  close(ends[0]);
  ASSERT_TRUE(result.ok) << result.message;
  ExpectWorksheet(sheet, {"pipe", text, 2, {{"A", 'N', {"1", "2"}}, {"T", 'C', {"x", "y"}}}});
}
#endif

}  // namespace
