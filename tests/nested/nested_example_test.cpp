// The nested analysis's example worksheet: the coffee prices as published.
#include "modules/nested/cli_example_worksheet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/csv_import.h"
#include "host/worksheet.h"

namespace {

using host::CsvImportResult;
using host::ImportCsvText;
using host::Worksheet;

TEST(ExampleWorksheet, IsTheCoffeePriceData) {
  Worksheet sheet;
  CsvImportResult result = ImportCsvText(nested_tool::ExampleWorksheetCsv(), sheet);
  ASSERT_TRUE(result.ok) << result.message;
  // The stores per city listed below add up to the same 76. This and the column checks are
  // assertions that stop the test, since the loop reads by fixed row count and by the column
  // indexes found.
  ASSERT_EQ(sheet.rowCount(), 76);
  ASSERT_EQ(sheet.columnCount(), 4);
  const int price = sheet.Find(nested_tool::ExampleResponseName());
  ASSERT_EQ(price, 3);
  const std::vector<std::string> factors = nested_tool::ExampleFactorNames();
  ASSERT_EQ(factors, (std::vector<std::string>{"State", "City"}));
  const int state = sheet.Find(factors[0]);
  const int city = sheet.Find(factors[1]);
  ASSERT_EQ(state, 0);
  ASSERT_EQ(city, 1);

  // Stores per city as published, and the prices' total.
  const std::map<std::pair<int, int>, int> stores = {
      {{1, 1}, 3}, {{1, 2}, 5}, {{1, 3}, 6}, {{2, 1}, 6}, {{2, 2}, 6},
      {{3, 1}, 4}, {{3, 2}, 6}, {{3, 3}, 5}, {{3, 4}, 6}, {{4, 1}, 6},
      {{4, 2}, 5}, {{5, 1}, 5}, {{5, 2}, 4}, {{5, 3}, 5}, {{5, 4}, 4}};
  // City numbers start again at 1 in each state, so the key needs both: city 1 of state 1 has 3
  // stores and city 1 of state 2 has 6. Comparing whole maps also catches a city that should not
  // exist.
  std::map<std::pair<int, int>, int> counted;
  double total = 0;
  for (int row = 0; row < 76; ++row) {
    ++counted[{static_cast<int>(sheet.NumberAt(state, row)),
               static_cast<int>(sheet.NumberAt(city, row))}];
    total += sheet.NumberAt(price, row);
  }
  EXPECT_EQ(counted, stores);
  EXPECT_EQ(total, 11332);
  // The total would not notice reordered rows, so the first and last prices are checked as well.
  EXPECT_EQ(sheet.NumberAt(price, 0), 158);
  EXPECT_EQ(sheet.NumberAt(price, 75), 158);
}

}  // namespace
