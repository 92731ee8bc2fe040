// Variable names: the checks of the library and its resolution of columns against the host.
#include <gtest/gtest.h>

#include <string>

#include "common/missing_value.h"
#include "common/names.h"
#include "common/resource_strings.h"
#include "plugin/name_resolution.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "support/nested_fixture.h"

namespace {

TEST(Names, WellFormedNamesAndTheirComparison) {
  struct Case {
    const char* name;
    bool wellFormed;
  };
  const Case cases[] = {{"A", true},   {"Yield_2", true},      {"x.1", true},  {"ABCDEFGHIJ", true},
                        {"", false},   {"ABCDEFGHIJK", false}, {"2nd", false}, {"a b", false},
                        {"_x", false}, {"Län", false}};
  for (const Case& c : cases) EXPECT_EQ(IsWellFormedName(c.name), c.wellFormed) << c.name;
  EXPECT_EQ(NormaliseName("  Price \t"), "Price");
  EXPECT_TRUE(SameName(" price", "PRICE "));
  EXPECT_FALSE(SameName("price", "prices"));
}

TEST(Names, CheckVariableNameFlags) {
  testing_support::NestedFixture f;
  f.AddNumeric("Price", {1, 2});
  // (field, text, allow empty, must exist) -> accepted
  EXPECT_EQ(CheckVariableName(0, "price", 0, 1), 1);
  EXPECT_EQ(CheckVariableName(0, "Cost", 0, 1), 0);
  EXPECT_EQ(CheckVariableName(0, "Cost", 0, 0), 1);
  EXPECT_EQ(CheckVariableName(0, "", 0, 0), 0);
  EXPECT_EQ(CheckVariableName(0, "  ", 1, 0), 1);
  EXPECT_EQ(CheckVariableName(0, "9x", 1, 0), 0);
  EXPECT_TRUE(f.driver.messages.empty()) << "field 0 checks silently";
  EXPECT_EQ(CheckVariableName(2, "9x", 0, 0), 0);
  ASSERT_EQ(f.driver.messages.size(), 1u);
  EXPECT_NE(f.driver.messages[0].find("9x"), std::string::npos);
  // An empty required field is explained too, naming the field; an optional one is not.
  EXPECT_EQ(CheckVariableName(3, " ", 1, 0), 1);
  EXPECT_EQ(CheckVariableName(2, " \t", 0, 1), 0);
  ASSERT_EQ(f.driver.messages.size(), 2u);
  EXPECT_EQ(f.driver.messages[1], FormatResString(string_ids::kVariableNameRequired, 2));
  EXPECT_NE(f.driver.messages[1].find('2'), std::string::npos);
}

TEST(StringTable, IdsAscendAndEveryStatusTextExists) {
  for (std::size_t i = 1; i < kStringTableSize; ++i) {
    EXPECT_LT(kStringTable[i - 1].id, kStringTable[i].id) << kStringTable[i].id;
  }
  for (int id : {902,  1001, 1003, 1004, 1005, 1007, 1017, 1023, 1024, 1025, 1042, 1100, 1101,
                 9926, 9927, 9928, 9929, 9930, 9931, 9932, 9933, 3002, 3004, 3015, 3505}) {
    EXPECT_FALSE(LoadResString(id).empty()) << id;
  }
  EXPECT_EQ(LoadResString(99999), "");
  EXPECT_EQ(FormatResString(3505, 12), "12 cases were used in the analysis.");
}

}  // namespace
