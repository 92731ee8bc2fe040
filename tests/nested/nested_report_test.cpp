// Golden texts of the report and the level table on a tiny fixture: layout, labels, rules and
// number formats that the number tests cannot see.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "modules/nested/nested_text_outputs.h"
#include "modules/nested/report_text.h"
#include "modules/nested/results_store.h"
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

// The F tests with the intervals, and the REML estimates, of the tiny fixture. Region's
// denominator is a Satterthwaite combination (R: F = 20.65116 on 2 and 1.954029 df, p =
// 0.04850643, from the mean squares and the expected-mean-square coefficients); the REML
// estimates and log-likelihood are lme4's (lmer(Yield ~ 1 + (1|Region/Plot), REML = TRUE):
// 16.0517034, 0.7242356, 0.5101182, -12.70052).
TEST(NestedReport, TestsIntervalsAndRemlEstimates) {
  NestedFixture f;
  Fixture(f);
  f.host.SetNote(0, 3, "Note: field trial 7.\n");
  ASSERT_EQ(f.Create(0, "Yield", "Region\nPlot").setUpResult, 1);
  EXPECT_EQ(f.Render(0, 3), R"(F tests of the variance components (H0: the source's component is 0)
Each denominator is the combination of inner mean squares whose expectation is the source's
without its component; the df of a combination by Satterthwaite's formula.
Source           F             df           p  Denominator
Region      20.651       2, 1.954     0.04851  1.0357 MS(Plot) - 0.035714 MS(Residual)
Plot             3           2, 2        0.25  MS(Residual)

Confidence intervals of the variance components (95 %)
Each estimate is the moment estimator before a value below 0 is set to 0; a limit below 0
is set to 0.
Source       Estimate        Lower        Upper  Method
Region         14.083       3.6534       780.75  Satterthwaite (df 1.807)
Plot             0.75            0       43.955  modified large-sample, lower limit set to 0
Residual          0.5      0.13554       19.749  exact chi-square
Note: field trial 7.
)");
  EXPECT_EQ(f.Render(0, 4), R"(REML estimates of the variance components
Converged in 3 iterations (relative tolerance 1e-10); REML log-likelihood -12.70051721.
Source        Component     Std. error
Region          16.0517          16.89
Plot           0.724235          1.184
Residual       0.510118         0.5207
)");
  EXPECT_TRUE(testing_support::NoBlockLocked());
}

// The tool's level table: every level named in full, an inner factor's levels under a heading of
// their enclosing levels, the level column as wide as its longest entry (counted in characters,
// not bytes), so that no label is cut and the columns stay aligned.
TEST(NestedReport, TheGroupedLevelTableNamesEveryLevelInFull) {
  NestedFixture f;
  f.AddNumeric("Y", {1, 2, 3, 4, 5, 6});
  f.AddText("Parish", {"Ely", "Ely", "Ely", "Ely", "Öland", "Öland"});
  f.AddText("Church",
            {"St Mary Magdalene Church North", "St Mary Magdalene Church North",
             "St Mary Magdalene Church South", "St Mary Magdalene Church South", "Källa", "Källa"});
  ASSERT_EQ(f.Create(0, "Y", "Parish\nChurch").setUpResult, 1);
  EXPECT_EQ(FormatLevelTable(f.Results(0), LevelTableLayout::kGroupedNames), R"(Y
Level statistics
Level                              Count          Mean   Std. dev.
---------------------------------------------------------------------
All used cases                         6           3.5   1.8708287

Parish
Ely                                    4           2.5   1.2909944
Öland                                  2           5.5  0.70710678

Church
Parish = Ely
  St Mary Magdalene Church North       2           1.5  0.70710678
  St Mary Magdalene Church South       2           3.5  0.70710678
Parish = Öland
  Källa                                2           5.5  0.70710678
---------------------------------------------------------------------
)");
}

// The results of the tiny fixture replaced by those of a design of the given size: the report
// and the level table are written from these fields alone.
struct Scale {
  const char* what;
  double cases;
  double totalSS;
  std::int32_t df[3];  // Region, Plot, Residual
  double ms[3];
  double component[3];
  std::int32_t counts[3];  // of the three levels of Region
};

void SetScale(NestedResults& results, const Scale& scale) {
  results.usedCases = static_cast<std::uint64_t>(scale.cases);
  results.totalSS = scale.totalSS;
  for (int s = 0; s < 3; ++s) {
    results.wideSourceDf[s] = scale.df[s];
    results.meanSquares[s] = scale.ms[s];
    results.varianceComponents[s] = scale.component[s];
  }
  for (int j = 0; j < 3; ++j) results.wideLevelCounts[j] = scale.counts[j];
}

// The number of blank-separated fields of each line, from the first line that starts with
// `from` up to the next rule.
std::vector<int> FieldCounts(const std::string& text, const std::string& from) {
  std::vector<int> counts;
  std::istringstream lines(text.substr(text.find("\n" + from) + 1));
  std::string line;
  while (std::getline(lines, line) && line.substr(0, 3) != "---") {
    std::istringstream fields(line);
    std::string field;
    int count = 0;
    while (fields >> field) ++count;
    counts.push_back(count);
  }
  return counts;
}

TEST(NestedReport, TenMillionCasesKeepEveryFieldApart) {
  NestedFixture f;
  Fixture(f);
  ASSERT_EQ(f.Create(0, "Yield", "Region\nPlot").setUpResult, 1);
  const Scale scale{"ten million cases",
                    10000000,
                    10020753.9184,
                    {2, 999, 9999000},
                    {8000.5, 12.25, 1.0005754494},
                    {0.0016, 0.0011, 1.0005754494},
                    {5000000, 2500000, 2500000}};
  SetScale(*SlotResults(0), scale);
  const std::string report = f.Render(0, 1);
  EXPECT_NE(report.find(R"(
Total                  10020753.9184 9999999
--------------------------------------------------------------------------------
Region                         16001     2         8000.5       0.0016     0.16
Plot                        12237.75   999          12.25       0.0011     0.11
Residual               10004753.9186 9999000   1.0005754494   1.00057545    99.73
--------------------------------------------------------------------------------
)"),
            std::string::npos)
      << report;
  const std::string table = f.Render(0, 2);
  EXPECT_NE(table.find(R"(
All used cases        10000000    5.71428571   1.0010372
)"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("\neast                  5000000             4           1\n"),
            std::string::npos)
      << table;
}

TEST(NestedReport, EveryLineSplitsIntoItsFieldsAtAnySize) {
  // Sizes where a value fills its field or runs past it, and a share of millions of per cent (a
  // negative component next to a tiny positive total).
  const Scale scales[] = {
      {"df 99999", 100002, 100200.160875, {2, 99, 99900}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {"df 100000", 100101, 100200.160875, {2, 98, 100000}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {"df 10 million",
       10000010,
       1.0e15,
       {2, 7, 10000000},
       {123456789012.5, 98765.4321, 99999999.25},
       {1e12, 1e11, 1e10},
       {5000000, 2500000, 2500005}},
      {"share in millions",
       8,
       20,
       {2, 3, 2},
       {3, 2, 1},
       {-50000, 1, 50000.0000001},
       {2147483647, 1, 1}},
  };
  for (const Scale& scale : scales) {
    NestedFixture f;
    Fixture(f);
    ASSERT_EQ(f.Create(0, "Yield", "Region\nPlot").setUpResult, 1) << scale.what;
    SetScale(*SlotResults(0), scale);
    EXPECT_EQ(FieldCounts(f.Render(0, 1), "Total"), (std::vector<int>{3})) << scale.what;
    EXPECT_EQ(FieldCounts(f.Render(0, 1), "Region"), (std::vector<int>{6, 6, 6})) << scale.what;
    // The level lines: label, count, mean and, for more than one case, the standard deviation.
    const std::string table = f.Render(0, 2);
    auto level = [](std::int32_t count) { return count > 1 ? 4 : 3; };
    const std::vector<int> expected{
        6, 0, 1, level(scale.counts[0]), level(scale.counts[1]), level(scale.counts[2]), 0, 1, 4, 3,
        3, 4, 3};
    EXPECT_EQ(FieldCounts(table, "All used cases"), expected) << scale.what << "\n" << table;
  }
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

// A label with a line break, a carriage return or a tab still takes one line of the table, its
// columns where every other label has them.
TEST(NestedReport, ControlCharactersInALabelKeepTheLevelTableLines) {
  NestedFixture f;
  f.AddNumeric("Y", {1, 2, 3, 4, 5, 6});
  f.AddText("A", {"x\ny", "x\ny", "p\rq", "p\rq", "t\tu", "t\tu"});
  ASSERT_EQ(f.Create(0, "Y", "A").setUpResult, 1);
  const std::string table = f.Render(0, 2);
  for (const char* line : {"\nx?y                        2           1.5  0.70710678\n",
                           "\np?q                        2           3.5  0.70710678\n",
                           "\nt?u                        2           5.5  0.70710678\n"}) {
    EXPECT_NE(table.find(line), std::string::npos) << table;
  }
  EXPECT_EQ(table.find('\r'), std::string::npos);
  EXPECT_EQ(table.find('\t'), std::string::npos);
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
