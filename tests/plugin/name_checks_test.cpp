// Variable names: the checks of the library and its resolution of columns against the host.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/missing_value.h"
#include "common/names.h"
#include "common/resource_strings.h"
#include "plugin/name_resolution.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "support/nested_fixture.h"
#include "support/string_tables.h"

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

// The modules' tables merge into the library's: each ascends, no id is in two of them, and every
// entry of every table loads by its id.
TEST(StringTable, IdsAscendNoIdIsInTwoTablesAndEveryStatusTextExists) {
  const std::vector<ResourceStringTable> tables = testing_support::EveryStringTable();
  EXPECT_GT(tables.size(), 1u) << "the modules' tables are merged in";
  std::map<int, std::size_t> tableOf;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    for (std::size_t i = 0; i < tables[t].size; ++i) {
      const ResourceString& entry = tables[t].entries[i];
      if (i > 0) {
        EXPECT_LT(tables[t].entries[i - 1].id, entry.id) << entry.id;
      }
      auto [it, fresh] = tableOf.emplace(entry.id, t);
      EXPECT_TRUE(fresh) << entry.id << " is in tables " << it->second << " and " << t;
      EXPECT_EQ(LoadResString(entry.id), entry.text) << entry.id;
    }
  }
  for (int id : {902,  1001, 1003, 1004, 1005, 1007, 1017, 1023, 1024, 1025, 1042, 1100, 1101,
                 9926, 9927, 9928, 9929, 9930, 9931, 9932, 9933, 3002, 3004, 3015, 3505}) {
    EXPECT_FALSE(LoadResString(id).empty()) << id;
  }
  EXPECT_EQ(LoadResString(99999), "");
  EXPECT_EQ(FormatResString(3505, 12), "12 cases were used in the analysis.");
}

}  // namespace
