#include "host/worksheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/missing_value.h"
#include "support/block_checks.h"

namespace {

using host::CellReading;
using host::Worksheet;
using testing_support::LiveBlocks;
using testing_support::NoBlockLocked;

struct ReadingCase {
  const char* text;
  CellReading reading;
  double value;  // when a number
};

TEST(ReadCell, NumbersBlanksAndOtherText) {
  const ReadingCase cases[] = {
      {"3", CellReading::kNumber, 3},
      {"-2.5", CellReading::kNumber, -2.5},
      {"+1e-3", CellReading::kNumber, 1e-3},
      {"1E3", CellReading::kNumber, 1000},
      {" \t7 ", CellReading::kNumber, 7},
      {".5", CellReading::kNumber, 0.5},
      {"5.", CellReading::kNumber, 5},
      {"-32768", CellReading::kNumber, kMissingValue},
      {"007", CellReading::kNumber, 7},
      {"123456789012345", CellReading::kNumber, 123456789012345.0},
      {"-12345678901234567890", CellReading::kNumber, -12345678901234567890.0},
      {"", CellReading::kBlank, 0},
      {" \t ", CellReading::kBlank, 0},
      {"nan", CellReading::kOther, 0},
      {"inf", CellReading::kOther, 0},
      {"-Infinity", CellReading::kOther, 0},
      {"0x1A", CellReading::kOther, 0},
      {"1,5", CellReading::kOther, 0},
      {"3a", CellReading::kOther, 0},
      {"1e", CellReading::kOther, 0},
      {"+-3", CellReading::kOther, 0},
      {"--3", CellReading::kOther, 0},
      {"-", CellReading::kOther, 0},
      {".", CellReading::kOther, 0},
      {"1e999", CellReading::kOutOfRange, 0},
      {"-1e309", CellReading::kOutOfRange, 0},
      {"123456789e301", CellReading::kOutOfRange, 0},
      {"1e-400", CellReading::kNumber, 0},
      {"-0.000001e-320", CellReading::kNumber, -0.0},
      {"100000e-330", CellReading::kNumber, 0.0},  // 1e-325 rounds to 0 as well
      {"4e-320", CellReading::kNumber, 4e-320},    // subnormal, kept
      {"0.0001e312", CellReading::kNumber, 1e308},
      {"1 2", CellReading::kOther, 0},
  };
  for (const ReadingCase& c : cases) {
    double value = -1;
    EXPECT_EQ(host::ReadCell(c.text, std::strlen(c.text), &value), c.reading) << c.text;
    if (c.reading == CellReading::kNumber) {
      EXPECT_EQ(value, c.value) << c.text;
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
  }
  // Only the given bytes count: the digits after them are not read.
  double value = 0;
  EXPECT_EQ(host::ReadCell("12x", 2, &value), CellReading::kNumber);
  EXPECT_EQ(value, 12);
}

// Short decimals are read without from_chars; they must give the same double to the last bit.
TEST(ReadCell, ShortDecimalsReadAsTheCorrectlyRoundedDouble) {
  const char* cases[] = {"114.9219193797",
                         "0.1",
                         "-0.000000000000001",
                         "999999999999999.",
                         "1.23456789012345",
                         "-0.0",
                         "0.30000000000000004",
                         "8.589973e9",
                         "123456789.0123456",
                         "2.2250",
                         "0.000001",
                         "4503599627370497.5"};
  for (const char* text : cases) {
    double value = 0;
    ASSERT_EQ(host::ReadCell(text, std::strlen(text), &value), CellReading::kNumber) << text;
    const double expected = std::strtod(text, nullptr);
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
  }
  double value = 0;
  EXPECT_EQ(host::ReadCell("1.5.5", 5, &value), CellReading::kOther);
}

TEST(Worksheet, ColumnsHoldTheirDataInBlocks) {
  Worksheet sheet;
  ASSERT_TRUE(sheet.AddNumericColumn("Y", {1.5, kMissingValue, -3}));
  ASSERT_TRUE(sheet.AddTextColumn("Group", {"ab", "", "abcd"}));
  EXPECT_EQ(sheet.rowCount(), 3);
  ASSERT_EQ(sheet.columnCount(), 2);

  const host::WorksheetColumn& numbers = sheet.column(0);
  EXPECT_EQ(numbers.kind, 'N');
  ASSERT_EQ(platform::BlockSize(numbers.data), 3 * sizeof(double));
  const auto* values = static_cast<const double*>(platform::BlockLock(numbers.data));
  EXPECT_EQ(values[0], 1.5);
  EXPECT_EQ(values[1], kMissingValue);
  EXPECT_EQ(values[2], -3);
  platform::BlockUnlock(numbers.data);

  // Text: the longest value's width, every value zero-padded to it.
  const host::WorksheetColumn& text = sheet.column(1);
  EXPECT_EQ(text.kind, 'C');
  ASSERT_EQ(text.textWidth, 4);
  ASSERT_EQ(platform::BlockSize(text.data), 12u);
  const auto* bytes = static_cast<const char*>(platform::BlockLock(text.data));
  EXPECT_EQ(std::string(bytes, 12), std::string("ab\0\0\0\0\0\0abcd", 12));
  platform::BlockUnlock(text.data);

  EXPECT_EQ(sheet.TextAt(1, 2), "abcd");
  EXPECT_EQ(sheet.TextAt(0, 0), "1.5");
  EXPECT_EQ(sheet.TextAt(0, 1), "");  // missing
  EXPECT_EQ(sheet.NumberAt(0, 2), -3);
  EXPECT_EQ(sheet.NumberAt(1, 0), kMissingValue);  // text that is no number
  EXPECT_EQ(sheet.NumberAt(2, 0), kMissingValue);  // no such column
  EXPECT_EQ(sheet.NumberAt(0, 3), kMissingValue);  // no such row
  EXPECT_EQ(sheet.TextAt(0, -1), "");
  EXPECT_TRUE(NoBlockLocked());
}

TEST(Worksheet, TextColumnOfEmptyValuesIsOneByteWide) {
  Worksheet sheet;
  ASSERT_TRUE(sheet.AddTextColumn("T", {"", ""}));
  EXPECT_EQ(sheet.column(0).textWidth, 1);
  EXPECT_EQ(platform::BlockSize(sheet.column(0).data), 2u);
}

TEST(Worksheet, RefusesWhatItCannotHoldAndChangesNothing) {
  Worksheet sheet;
  ASSERT_TRUE(sheet.AddNumericColumn("Price", {1, 2}));
  const int blocks = LiveBlocks();
  EXPECT_FALSE(sheet.AddNumericColumn("PRICE", {3, 4}));  // names ignore letter case
  EXPECT_FALSE(sheet.AddTextColumn("price", {"a", "b"}));
  EXPECT_FALSE(sheet.AddNumericColumn("Short", {1, 2, 3}));  // wrong length
  EXPECT_FALSE(sheet.AddNumericColumn("Elevenchars", {1, 2}));
  EXPECT_FALSE(sheet.AddNumericColumn("2nd", {1, 2}));
  EXPECT_FALSE(sheet.AddNumericColumn("a b", {1, 2}));
  EXPECT_FALSE(sheet.AddNumericColumn("", {1, 2}));
  EXPECT_FALSE(sheet.AddTextColumn("Zero", {std::string("a\0b", 3), "c"}));
  EXPECT_EQ(sheet.AppendEmptyNumericColumn("pRICE"), 0);
  EXPECT_EQ(sheet.columnCount(), 1);
  EXPECT_EQ(sheet.rowCount(), 2);
  EXPECT_EQ(LiveBlocks(), blocks);

  EXPECT_EQ(sheet.Find("pRiCe"), 0);
  EXPECT_EQ(sheet.Find(" Price "), 0);
  EXPECT_EQ(sheet.Find("Prices"), -1);
}

TEST(Worksheet, ColumnServicesCountColumnsAndRowsFromOne) {
  Worksheet sheet;
  ASSERT_TRUE(sheet.AddNumericColumn("Y", {1, 2, 3}));
  ASSERT_TRUE(sheet.AddTextColumn("G", {"a", "b", "c"}));
  const int column = sheet.AppendEmptyNumericColumn("Resid");
  ASSERT_EQ(column, 3);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(sheet.NumberAt(2, row), kMissingValue);

  EXPECT_TRUE(sheet.SetCellText(column, 1, "2.5"));
  EXPECT_TRUE(sheet.SetCellText(column, 2, "-1E+02"));
  EXPECT_EQ(sheet.NumberAt(2, 0), 2.5);
  EXPECT_EQ(sheet.NumberAt(2, 1), -100);
  EXPECT_TRUE(sheet.SetCellText(column, 1, "  "));  // blank: missing
  EXPECT_EQ(sheet.NumberAt(2, 0), kMissingValue);

  EXPECT_FALSE(sheet.SetCellText(column, 2, "abc"));
  EXPECT_FALSE(sheet.SetCellText(column, 2, "NaN"));
  EXPECT_EQ(sheet.NumberAt(2, 1), -100);  // unchanged
  EXPECT_FALSE(sheet.SetCellText(column, 0, "1"));
  EXPECT_FALSE(sheet.SetCellText(0, 1, "1"));
  EXPECT_FALSE(sheet.SetCellText(4, 1, "1"));
  EXPECT_FALSE(sheet.SetCellText(2, 1, "1"));  // a text column takes no numbers
  EXPECT_FALSE(sheet.SetLength(4, 1));
  EXPECT_FALSE(sheet.MakeNumeric(0));
  EXPECT_FALSE(sheet.Clear(4));

  EXPECT_TRUE(sheet.Clear(1));
  for (int row = 0; row < 3; ++row) EXPECT_EQ(sheet.NumberAt(0, row), kMissingValue);
  EXPECT_TRUE(NoBlockLocked());
}

TEST(Worksheet, ShorterResultIsPaddedAndLongerOneGrowsEveryColumn) {
  Worksheet sheet;
  ASSERT_TRUE(sheet.AddNumericColumn("Y", {1, 2, 3}));
  ASSERT_TRUE(sheet.AddTextColumn("G", {"a", "bb", "c"}));
  const int column = sheet.AppendEmptyNumericColumn("Out");
  ASSERT_TRUE(sheet.SetCellText(column, 1, "9"));
  ASSERT_TRUE(sheet.SetCellText(column, 2, "8"));
  ASSERT_TRUE(sheet.SetCellText(column, 3, "7"));

  // Two values stored into a column of three rows: the third becomes missing.
  ASSERT_TRUE(sheet.SetLength(column, 2));
  EXPECT_EQ(sheet.rowCount(), 3);
  EXPECT_EQ(sheet.NumberAt(2, 1), 8);
  EXPECT_EQ(sheet.NumberAt(2, 2), kMissingValue);

  // A cell past the last row lengthens the worksheet; the other columns get missing values.
  ASSERT_TRUE(sheet.SetCellText(column, 5, "4"));
  EXPECT_EQ(sheet.rowCount(), 5);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(platform::BlockSize(sheet.column(j).data),
              5u * (j == 1 ? 2u : static_cast<unsigned>(sizeof(double))));
  }
  EXPECT_EQ(sheet.NumberAt(0, 2), 3);
  EXPECT_EQ(sheet.NumberAt(0, 3), kMissingValue);
  EXPECT_EQ(sheet.TextAt(1, 1), "bb");
  EXPECT_EQ(sheet.TextAt(1, 4), "");
  EXPECT_EQ(sheet.NumberAt(2, 3), kMissingValue);
  EXPECT_EQ(sheet.NumberAt(2, 4), 4);

  ASSERT_TRUE(sheet.SetLength(1, 7));
  EXPECT_EQ(sheet.rowCount(), 7);
  EXPECT_EQ(sheet.NumberAt(2, 4), 4);
  EXPECT_EQ(sheet.NumberAt(2, 6), kMissingValue);
  EXPECT_TRUE(NoBlockLocked());
}

TEST(Worksheet, GrowingWaitsForLockedBlocksAndSurvivesFailedAllocations) {
  testing_support::AllocationFailureGuard guard;
  Worksheet sheet;
  ASSERT_TRUE(sheet.AddNumericColumn("Y", {1, 2}));
  ASSERT_TRUE(sheet.AddTextColumn("G", {"a", "b"}));
  ASSERT_TRUE(sheet.AddNumericColumn("Z", {5, 6}));

  // A reader holding a lock holds a pointer into the block: its block must not move.
  const platform::BlockHandle y = sheet.column(0).data;
  platform::BlockLock(y);
  EXPECT_FALSE(sheet.SetCellText(3, 3, "1"));
  EXPECT_FALSE(sheet.SetLength(3, 3));
  EXPECT_EQ(sheet.rowCount(), 2);
  EXPECT_EQ(sheet.column(0).data, y);
  EXPECT_TRUE(sheet.SetCellText(3, 2, "7"));  // no growth: allowed
  platform::BlockUnlock(y);

  const int blocks = LiveBlocks();
  for (int k = 1; k <= 3; ++k) {
    platform::FailAllocationAt(k);
    EXPECT_FALSE(sheet.SetCellText(3, 4, "1")) << k;
    EXPECT_EQ(sheet.rowCount(), 2) << k;
    EXPECT_EQ(sheet.column(0).data, y) << k;
    EXPECT_EQ(LiveBlocks(), blocks) << k;
  }
  platform::FailAllocationAt(0);
  EXPECT_EQ(sheet.NumberAt(2, 1), 7);
  EXPECT_TRUE(sheet.SetCellText(3, 4, "1"));
  EXPECT_EQ(sheet.rowCount(), 4);
  EXPECT_EQ(LiveBlocks(), blocks);
  EXPECT_TRUE(NoBlockLocked());
}

TEST(Worksheet, MakeNumericKeepsNumbersOfATextColumn) {
  testing_support::AllocationFailureGuard guard;
  Worksheet sheet;
  ASSERT_TRUE(sheet.AddTextColumn("T", {"12", "x", " -0.5", ""}));
  platform::FailAllocationAt(1);
  EXPECT_FALSE(sheet.MakeNumeric(1));
  EXPECT_EQ(sheet.column(0).kind, 'C');
  platform::FailAllocationAt(0);

  ASSERT_TRUE(sheet.MakeNumeric(1));
  const host::WorksheetColumn& column = sheet.column(0);
  EXPECT_EQ(column.kind, 'N');
  EXPECT_EQ(column.textWidth, 0);
  EXPECT_EQ(platform::BlockSize(column.data), 4 * sizeof(double));
  EXPECT_EQ(sheet.NumberAt(0, 0), 12);
  EXPECT_EQ(sheet.NumberAt(0, 1), kMissingValue);
  EXPECT_EQ(sheet.NumberAt(0, 2), -0.5);
  EXPECT_EQ(sheet.NumberAt(0, 3), kMissingValue);
  EXPECT_TRUE(sheet.MakeNumeric(1));  // already numeric
}

TEST(Worksheet, ClearAndDestructorFreeEveryBlock) {
  const int before = LiveBlocks();
  {
    Worksheet sheet;
    ASSERT_TRUE(sheet.AddNumericColumn("A", {1, 2}));
    ASSERT_TRUE(sheet.AddTextColumn("B", {"x", "y"}));
    ASSERT_EQ(sheet.AppendEmptyNumericColumn("C"), 3);
    ASSERT_TRUE(sheet.SetCellText(3, 6, "1"));
    EXPECT_EQ(LiveBlocks(), before + 3);
    sheet.Clear();
    EXPECT_EQ(LiveBlocks(), before);
    EXPECT_EQ(sheet.columnCount(), 0);
    EXPECT_EQ(sheet.rowCount(), 0);

    // After Clear the next column fixes the row count anew.
    ASSERT_TRUE(sheet.AddNumericColumn("A", {1}));
    EXPECT_EQ(sheet.rowCount(), 1);
  }
  EXPECT_EQ(LiveBlocks(), before);
  EXPECT_TRUE(NoBlockLocked());
}

}  // namespace
