// Columns kept under the names their file gave them: the library reaches only those whose name
// follows the rules and is no other's, a column used under another name is refused with one to
// take, and a rename for the run makes it usable while a save keeps the file's name.
#include "host/column_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/csv_export.h"
#include "host/csv_import.h"
#include "host/reference_host.h"
#include "plugin/host_services.h"

namespace {

using host::Worksheet;

// A worksheet of one row with these names, every cell 1.
void Load(Worksheet& sheet, const std::string& header) {
  std::string row = "1";
  for (char c : header) row += c == ',' ? ",1" : "";
  ASSERT_TRUE(host::ImportCsvText(header + "\n" + row + "\n", sheet).ok) << header;
}

TEST(ColumnNames, OnlyNamesThatFollowTheRulesAndAreNoOthersReachAColumn) {
  host::ReferenceHost referenceHost;
  Worksheet& sheet = referenceHost.worksheet();
  Load(sheet, ",tensile_strength,Batch,x,X,2nd_op,y");
  EXPECT_EQ(sheet.Find("batch"), 2);
  EXPECT_EQ(sheet.Find("y"), 6);
  EXPECT_EQ(sheet.Find("tensile_strength"), -1);  // breaks the rules
  EXPECT_EQ(sheet.Find("x"), -1);                 // two columns bear it
  EXPECT_EQ(sheet.Find(""), -1);
  EXPECT_EQ(sheet.ColumnsNamed("X"), (std::vector<int>{3, 4}));
  EXPECT_EQ(sheet.ColumnsNamed(" TENSILE_strength "), std::vector<int>{1});

  // The library sees them without a name, in their places, so that it neither offers them nor
  // stores into a column by a cut name.
  char listed[2816] = {};
  ASSERT_EQ(ListColumns(listed), 7);
  const std::vector<std::string> expected{"", "", "Batch", "", "", "", "y"};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(std::string(listed + 11 * j), expected[j]) << j;
  std::uint32_t data = 0;
  EXPECT_EQ(FindColumn("tensile_strength", &data, nullptr, nullptr), 0);
  EXPECT_EQ(FindColumn("tensile_st", &data, nullptr, nullptr), 0);
  EXPECT_EQ(FindColumn("Batch", &data, nullptr, nullptr), 3);

  // A new column takes no name a column bears.
  EXPECT_EQ(sheet.AppendEmptyNumericColumn("x"), 0);
  EXPECT_EQ(sheet.AppendEmptyNumericColumn("tensile_st"), 8);
}

TEST(ColumnNames, AColumnUsedUnderANameOfTheFileIsRefusedWithOneToTake) {
  struct Case {
    const char* header;
    const char* used;
    std::vector<std::string> fragments;  // of why; none: the name may be used
    const char* suggested;
  };
  const Case cases[] = {
      {"A,Elevenchars", "elevenchars", {"the name is longer than 10 characters"}, "Elevenchar"},
      {"Temperatur,Temperature",
       "Temperature",
       {"longer than 10", "1 to 10 characters, a letter first, then letters, digits, '_' and '.'"},
       "Temperatu2"},
      {"A,2nd dose", "2nd dose", {"does not begin with a letter"}, "X2nd_dose"},
      {"A,operator name", "operator name", {"longer than 10"}, "operator_n"},
      {"A,B-C", "B-C", {"the name holds \"-\""}, "B_C"},
      {"A,Größe", "Größe", {"the name holds \"ö\""}, "Gr_e"},
      {"Price,x,PRICE", "price", {"columns 1 and 3 are both named \"Price\""}, ""},
      {"x,X,x", "x", {"columns 1, 2 and 3 are all named"}, ""},
      {"A,B", "a", {}, ""},
      {"A,B", "Z", {}, ""},  // no column: the analysis names it
      {",B", "", {}, ""},
  };
  for (const Case& c : cases) {
    Worksheet sheet;
    Load(sheet, c.header);
    const host::ColumnNameFault fault = host::CheckUsedColumnName(sheet, c.used);
    EXPECT_EQ(fault.why.empty(), c.fragments.empty()) << c.header << ": " << fault.why;
    for (const std::string& fragment : c.fragments) {
      EXPECT_NE(fault.why.find(fragment), std::string::npos) << c.header << ": " << fault.why;
    }
    EXPECT_EQ(fault.suggested, c.suggested) << c.header;
    if (!fault.suggested.empty()) {
      EXPECT_EQ(host::RenameColumn(sheet, c.used, fault.suggested), "") << c.header;
      EXPECT_TRUE(host::CheckUsedColumnName(sheet, fault.suggested).why.empty()) << c.header;
    }
  }
}

TEST(ColumnNames, RenamesRefuseWhatWouldLeaveANameAmbiguous) {
  struct Case {
    const char* from;
    const char* to;
    const char* refusal;  // a fragment; empty: done
  };
  const Case cases[] = {
      {"operator name", "operator", ""},
      {"price", "PRICE", ""},  // its own name in another letter case
      {"nope", "n", "no column is named \"nope\""},
      {"x", "x2", "columns 4 and 5 are both named \"x\""},
      {"operator name", "price", "column 1 (\"Price\") is named so already"},
      {"operator name", "op name",
       "the new name \"op name\" breaks the rules: the name holds \" \""},
      {"operator name", " ", "no new name is given for column 2 (\"operator name\")"},
  };
  for (const Case& c : cases) {
    Worksheet sheet;
    Load(sheet, "Price,operator name,y,x,X");
    const std::string refusal = host::RenameColumn(sheet, c.from, c.to);
    if (*c.refusal == '\0') {
      EXPECT_EQ(refusal, "") << c.from;
      EXPECT_EQ(sheet.Find(c.to), sheet.ColumnsNamed(c.to).at(0)) << c.from;
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.from << ": " << refusal;
      EXPECT_EQ(sheet.column(1).name, "operator name") << c.from;
    }
  }
}

TEST(ColumnNames, ASaveWritesEveryColumnUnderItsFilesName) {
  Worksheet sheet;
  ASSERT_TRUE(host::ImportCsvText(",tensile strength,y\n1,2.5,3\n2,3.5,\n", sheet).ok);
  ASSERT_EQ(host::RenameColumn(sheet, "tensile strength", "strength"), "");
  ASSERT_EQ(host::RenameColumn(sheet, "y", "resp"), "");
  EXPECT_EQ(sheet.Find("strength"), 1);
  EXPECT_EQ(sheet.Find("y"), -1);
  // The file's name is still the column's in a save: a new column may not take it.
  EXPECT_EQ(sheet.AppendEmptyNumericColumn("Y"), 0);
  EXPECT_EQ(sheet.AppendEmptyNumericColumn("resid"), 4);
  EXPECT_EQ(host::WorksheetCsvText(sheet), ",tensile strength,y,resid\n1,2.5,3,\n2,3.5,,\n");
}

}  // namespace
