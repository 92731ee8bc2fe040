// Golden texts of the report and the level table on a tiny fixture: layout, labels, rules and
// number formats that the number tests cannot see.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "modules/nested/report_text.h"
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

TEST(NestedReport, TheLevelTableStopsListingLevelsPastItsLimit) {
  // Lines of 55 characters: the limit falls among the levels of the factor whose levels reach
  // past it; every later factor is cut at once.
  struct Design {
    const char* what;
    int cases;
    int casesPerA;  // A's levels hold this many cases, B's levels 2
    int levels[2];  // of A and B
    bool cut[2];    // which of A and B the marker ends
  };
  const Design designs[] = {
      {"3000 levels of A, 6000 of B", 12000, 4, {3000, 6000}, {true, true}},
      {"10 levels of A, 3000 of B", 6000, 600, {10, 3000}, {false, true}},
  };
  const std::string marker = "(further levels are not listed)";
  const std::size_t levelLine = 55;
  for (const Design& d : designs) {
    NestedFixture f;
    std::vector<double> y(d.cases), a(d.cases), b(d.cases);
    for (int i = 0; i < d.cases; ++i) {
      y[i] = i % 7 + 0.25 * (i % 3);
      a[i] = i / d.casesPerA;
      b[i] = i / 2;
    }
    f.AddNumeric("Y", y);
    f.AddNumeric("A", a);
    f.AddNumeric("B", b);
    ASSERT_EQ(f.Create(0, "Y", "A\nB").setUpResult, 1) << d.what;
    ASSERT_EQ(f.record(0).statusCode(), 0) << d.what;
    const std::string table = f.Render(0, 2);

    const std::size_t first = table.find(marker);
    ASSERT_NE(first, std::string::npos) << d.what;
    EXPECT_GT(first, kLevelTableLimit) << d.what;
    EXPECT_LE(first, kLevelTableLimit + levelLine) << d.what << ": one level line past the limit";
    const std::string ruleLine(57, '-');
    const std::string rule = ruleLine + "\n";
    ASSERT_GE(table.size(), rule.size());
    EXPECT_EQ(table.substr(table.size() - rule.size()), rule) << d.what;

    // Each factor's section: its name, its levels, the marker when it is cut.
    std::istringstream lines(table.substr(table.find("\n\nA\n") + 2));
    std::string line;
    for (int v = 0; v < 2; ++v) {
      ASSERT_TRUE(std::getline(lines, line)) << d.what;
      EXPECT_EQ(line, v == 0 ? "A" : "B") << d.what;
      int levels = 0;
      bool cut = false;
      while (std::getline(lines, line) && !line.empty() && line != ruleLine) {
        if (line == marker) {
          EXPECT_FALSE(cut) << d.what << ": one marker per factor";
          cut = true;
        } else {
          EXPECT_FALSE(cut) << d.what << ": a level listed after the marker: " << line;
          ++levels;
        }
      }
      EXPECT_EQ(cut, d.cut[v]) << d.what << ", factor " << v;
      if (!cut) {
        EXPECT_EQ(levels, d.levels[v]) << d.what << ", factor " << v;
      } else if (v > 0 && d.cut[v - 1]) {
        EXPECT_EQ(levels, 0) << d.what << ", factor " << v << " follows a cut factor";
      } else {
        EXPECT_GT(levels, 0) << d.what << ", factor " << v;
        EXPECT_LT(levels, d.levels[v]) << d.what << ", factor " << v;
      }
    }
    EXPECT_EQ(line, ruleLine) << d.what << ": the rule closes the table";
  }
}

}  // namespace
