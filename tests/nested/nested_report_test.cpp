// Golden texts of the report and the level table on a tiny fixture: layout, labels, rules and
// number formats that the number tests cannot see.
#include <gtest/gtest.h>

#include <string>

#include "support/block_checks.h"
#include "support/nested_fixture.h"

namespace {

using testing_support::NestedFixture;

void Fixture(NestedFixture& f) {
  f.AddNumeric("Yield", {3, 4, 5, 9, 8, 10, 1});
  f.AddText("Region", {"east", "east", "east", "west", "west", "west", "north"});
  f.AddNumeric("Plot", {1, 1, 2, 1, 1, 2, 1});
}

TEST(NestedReport, ReportAndLevelTable) {
  NestedFixture f;
  Fixture(f);
  f.host.SetNote(0, 1, "Note: field trial 7.\n");
  ASSERT_EQ(f.Create(0, "Yield", "Region\nPlot", "tiny example").setUpResult, 1);
  EXPECT_EQ(f.Render(0, 1), R"(Nested analysis of variance

Response: Yield
Factors, outermost first:
    Region
    Plot
Remark: tiny example

7 cases were used in the analysis.

Analysis of variance of Yield
--------------------------------------------------------------------------------
Source                Sum of squares    df    Mean square    Component  Percent
--------------------------------------------------------------------------------
Total                  67.4285714286     6
--------------------------------------------------------------------------------
Region                 63.4285714286     2   31.714285714   14.0833333    91.85
Plot                               3     2            1.5         0.75     4.89
Residual                           1     2            0.5          0.5     3.26
--------------------------------------------------------------------------------
Note: field trial 7.
)");
  EXPECT_EQ(f.Render(0, 2), R"(Yield
Level statistics
Level                  Count          Mean   Std. dev.
---------------------------------------------------------
All used cases             7    5.71428571   3.3523268

Region
east                       3             4           1
north                      1             1
west                       3             9           1

Plot
1                          2           3.5  0.70710678
2                          1             5
1                          1             1
1                          2           8.5  0.70710678
2                          1            10
---------------------------------------------------------
)");
  EXPECT_TRUE(testing_support::NoBlockLocked());
}

TEST(NestedReport, ASourceWithoutDegreesOfFreedomPrintsItsLabelSumOfSquaresAndDfOnly) {
  NestedFixture f;
  f.AddNumeric("Y", {1, 2, 4, 7, 8});
  f.AddText("Site", {"a", "a", "b", "b", "b"});
  f.AddText("Field", {"p", "p", "q", "q", "q"});
  ASSERT_EQ(f.Create(0, "Y", "Site\nField").setUpResult, 1);
  std::string report = f.Render(0, 1);
  EXPECT_NE(report.find("\nField                              0     0\n"), std::string::npos)
      << report;
}

}  // namespace
