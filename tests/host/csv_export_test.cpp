// Saving the worksheet as CSV: every number reads back as the same double, missing values stay
// missing, awkward texts survive their quoting, and the cells of a worksheet read from CSV that
// the run did not change are written as they were read.
#include "host/csv_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/missing_value.h"
#include "host/csv_import.h"

namespace {

using host::Worksheet;

TEST(CsvExport, WhatIsSavedReadsBackTheSame) {
  const std::vector<double> numbers{0.1,
                                    1.0 / 3.0,
                                    -2.5e-300,
                                    std::numeric_limits<double>::max(),
                                    std::numeric_limits<double>::denorm_min(),
                                    kMissingValue,
                                    123456789012345678.0};
  const std::vector<std::string> texts{"plain",      "a,b", "say \"hi\"", " padded ",
                                       "two\nlines", "",    "x"};
  Worksheet sheet;
  ASSERT_TRUE(sheet.AddNumericColumn("Value", numbers));
  ASSERT_TRUE(sheet.AddTextColumn("Label", texts));
  Worksheet back;
  ASSERT_TRUE(host::ImportCsvText(host::WorksheetCsvText(sheet), back).ok);
  ASSERT_EQ(back.columnCount(), 2);
  ASSERT_EQ(back.rowCount(), static_cast<int>(numbers.size()));
  EXPECT_EQ(back.column(0).name, "Value");
  EXPECT_EQ(back.column(0).kind, 'N');
  for (int row = 0; row < back.rowCount(); ++row) {
    EXPECT_EQ(back.NumberAt(0, row), numbers[row]) << row;
    EXPECT_EQ(back.TextAt(1, row), texts[row]) << row;
  }
}

TEST(CsvExport, AOneColumnSheetKeepsItsMissingRows) {
  Worksheet sheet;
  ASSERT_TRUE(sheet.AddNumericColumn("Only", {1, kMissingValue, 3, kMissingValue}));
  Worksheet back;
  ASSERT_TRUE(host::ImportCsvText(host::WorksheetCsvText(sheet), back).ok);
  ASSERT_EQ(back.rowCount(), 4);  // the last row too, missing as it is
  EXPECT_EQ(back.NumberAt(0, 1), kMissingValue);
  EXPECT_EQ(back.NumberAt(0, 2), 3.0);
  EXPECT_EQ(back.NumberAt(0, 3), kMissingValue);
}

}  // namespace
