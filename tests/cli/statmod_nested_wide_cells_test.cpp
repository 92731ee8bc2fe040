// statmod nested --cells for cells of more cases than 32-bit counts hold: a balanced two-stage
// design of 10^10 cases against the closed formulas of its analysis, and what such files refuse.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "support/tool_run.h"

namespace {

using nlohmann::json;
using testing_support::RunCommand;
using testing_support::TestFile;
using testing_support::ToolRun;

ToolRun RunTool(const std::string& arguments) {
  return testing_support::RunStatmod(arguments);
}

std::string WriteFile(const std::string& name, const std::string& text) {
  return testing_support::WriteTestFile(name, text);
}

// a = 3 levels of A, b = 2 levels of B in each, n cases in every cell: 10.2e9 cases. Every
// component is above 0, so that REML on these balanced data gives the moment estimates.
constexpr int kA = 3;
constexpr int kB = 2;
constexpr double kN = 1.7e9;
constexpr double kMeans[kA][kB] = {{1.0, 2.0}, {5.0, 7.0}, {10.0, 11.0}};
constexpr double kVariances[kA][kB] = {{1.0, 1.2}, {0.8, 1.1}, {0.9, 1.0}};

std::string WideCellsFile() {
  const char* names[kA] = {"a", "b", "c"};
  std::string text = "A,B,n,mean,ss\n";
  char line[160];
  for (int i = 0; i < kA; ++i) {
    for (int j = 0; j < kB; ++j) {
      std::snprintf(line, sizeof line, "%s,%c,%.17g,%.17g,%.17g\n", names[i], 'x' + j, kN,
                    kMeans[i][j], kN * kVariances[i][j]);
      text += line;
    }
  }
  return WriteFile("wide.cells.csv", text);
}

// The balanced two-stage analysis in closed form (Searle, Casella and McCulloch, Variance
// Components, 1992, section 3.6).
struct ClosedForm {
  double ss[3], df[3], ms[3], component[3];
};

ClosedForm Expected() {
  ClosedForm e{};
  double grand = 0.0;
  double groupMean[kA] = {};
  double within = 0.0;
  for (int i = 0; i < kA; ++i) {
    for (int j = 0; j < kB; ++j) {
      groupMean[i] += kMeans[i][j] / kB;
      within += kN * kVariances[i][j];
    }
    grand += groupMean[i] / kA;
  }
  for (int i = 0; i < kA; ++i) {
    e.ss[0] += kB * kN * (groupMean[i] - grand) * (groupMean[i] - grand);
    for (int j = 0; j < kB; ++j) {
      e.ss[1] += kN * (kMeans[i][j] - groupMean[i]) * (kMeans[i][j] - groupMean[i]);
    }
  }
  e.ss[2] = within;
  e.df[0] = kA - 1;
  e.df[1] = kA * (kB - 1);
  e.df[2] = kA * kB * kN - kA * kB;
  for (int s = 0; s < 3; ++s) e.ms[s] = e.ss[s] / e.df[s];
  e.component[2] = e.ms[2];
  e.component[1] = (e.ms[1] - e.ms[2]) / kN;
  e.component[0] = (e.ms[0] - e.ms[1]) / (kB * kN);
  return e;
}

void ExpectNear(double expected, double actual, double relative, const std::string& what) {
  EXPECT_NEAR(actual, expected, relative * std::fabs(expected)) << what;
}

// The sources, F tests, intervals and REML estimates of 10^10 cases: the sums of squares, mean
// squares and components of the closed formulas, the degrees of freedom as exact integers past
// 2^31, the F tests' ratios and the p-value of F(2, 3) from its closed form, the residual's exact
// interval against the Wilson-Hilferty chi-square points (relative error about 1/df).
TEST(StatmodNestedWideCells, TenBillionCasesGiveTheClosedFormAnalysis) {
  const std::string cells = WideCellsFile();
  const ToolRun run =
      RunTool("nested --cells " + cells + " --response Y --factors A,B --json " + "--method reml");
  ASSERT_EQ(run.status, 0) << run.err;
  const json doc = json::parse(run.out);
  const ClosedForm e = Expected();
  EXPECT_EQ(doc["usedCaseCount"].get<long long>(), 10200000000LL);
  ASSERT_EQ(doc["sources"].size(), 3u);
  for (int s = 0; s < 3; ++s) {
    const json& source = doc["sources"][s];
    const std::string name = source["name"].get<std::string>();
    ASSERT_TRUE(source["df"].is_number_integer()) << name;
    EXPECT_EQ(source["df"].get<long long>(), static_cast<long long>(e.df[s])) << name;
    ExpectNear(e.ss[s], source["ss"].get<double>(), 1e-12, name + " ss");
    ExpectNear(e.ms[s], source["ms"].get<double>(), 1e-12, name + " ms");
    ExpectNear(e.component[s], source["component"].get<double>(), 1e-10, name + " component");
  }
  for (const json& level : doc["levels"]) {
    const bool outer = level["factor"] == "A";
    EXPECT_EQ(level["count"].get<long long>(), static_cast<long long>(outer ? kB * kN : kN));
  }

  const json& tests = doc["tests"];
  ASSERT_EQ(tests.size(), 2u);
  ExpectNear(e.ms[0] / e.ms[1], tests[0]["F"].get<double>(), 1e-12, "F of A");
  const double fA = e.ms[0] / e.ms[1];
  // Pr(F(2, d) > f) = (1 + 2f/d)^(-d/2).
  ExpectNear(std::pow(1.0 + 2.0 * fA / 3.0, -1.5), tests[0]["p"].get<double>(), 1e-9, "p of A");
  ExpectNear(e.ms[1] / e.ms[2], tests[1]["F"].get<double>(), 1e-12, "F of B");
  EXPECT_EQ(tests[1]["denominatorDf"].get<double>(), e.df[2]);

  const json& residual = doc["intervals"][2];
  ASSERT_EQ(residual["method"], "exact chi-square");
  EXPECT_EQ(residual["df"].get<double>(), e.df[2]);
  const double nu = e.df[2];
  auto chiSquarePoint = [nu](double z) {
    const double h = 2.0 / (9.0 * nu);
    return nu * std::pow(1.0 - h + z * std::sqrt(h), 3.0);
  };
  const double z = 1.959963984540054;  // the standard normal's 0.975 point
  ExpectNear(e.ss[2] / chiSquarePoint(z), residual["lower"].get<double>(), 1e-9, "lower");
  ExpectNear(e.ss[2] / chiSquarePoint(-z), residual["upper"].get<double>(), 1e-9, "upper");

  const json& reml = doc["reml"];
  ASSERT_TRUE(reml["converged"].get<bool>()) << reml.dump();
  for (int s = 0; s < 3; ++s) {
    ExpectNear(e.component[s], reml["components"][s]["estimate"].get<double>(), 1e-6,
               "REML " + std::to_string(s));
  }
}

// The module's report, level table and tests, rendered from the results the library keeps: the
// degrees of freedom and the counts in full.
TEST(StatmodNestedWideCells, TextShowsTheTablesInFull) {
  const ToolRun run =
      RunTool("nested --cells " + WideCellsFile() + " --response Y --factors A,B --outputs 1,2,3");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* piece :
       {"\n10200000000 cases were used in the analysis.\n\nAnalysis of variance of Y\n",
        "\nTotal                   153000000000 10199999999\n",
        "\nResidual                 10200000000 10199999994   1.0000000006            1     4.60\n",
        "All used cases        10200000000 ", "\nb                     3400000000 ",
        "\nA = b\n  x                   1700000000             5  0.89442719\n",
        "Computed from 6 cell summaries", "F tests of the variance components",
        // The df column widens to its widest entry; a p-value below the doubles says so.
        "\nB          1.7e+09   3, 10199999994     <1e-300  MS(Residual)\n"}) {
    EXPECT_NE(run.out.find(piece), std::string::npos) << piece << "\n" << run.out;
  }
}

// The explanations and the means chart of such cells come from the results as those of fewer
// cases do: the explanation counts every case. A total beyond 2^53 is refused with its line.
TEST(StatmodNestedWideCells, ExplanationsAndChartsCountEveryCase) {
  const std::string args = "--cells " + WideCellsFile() + " --response Y --factors A,B";
  const ToolRun explained = RunTool("nested " + args + " --outputs 2,3 --explain");
  ASSERT_EQ(explained.status, 0) << explained.err;
  for (const char* piece : {"The table gives, from 10200000000 cases,", "for B (p < 1e-300)"}) {
    EXPECT_NE(explained.out.find(piece), std::string::npos) << piece << "\n" << explained.out;
  }
  const std::string charts = ::testing::TempDir() + "/wide-charts";
  const ToolRun chart =
      RunTool("nested " + args + " --outputs 8 --means-factor 0 --charts " + charts);
  EXPECT_EQ(chart.status, 0) << chart.err;
  std::ifstream svg(charts + "/nested-8.svg");
  EXPECT_TRUE(svg.good());

  const std::string huge =
      WriteFile("huge.cells.csv", "A,B,n,mean,ss\na,x,9007199254740990,1,1\na,y,4,2,1\n");
  const ToolRun refused = RunTool("nested --cells " + huge + " --response Y --factors A,B");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find(
                huge + " line 3: the counts add up to more than 9007199254740992 (2^53) cases"),
            std::string::npos)
      << refused.err;
  EXPECT_TRUE(refused.out.empty());
}

// Output to a full disk is an error with its message, for such cells as for any worksheet.
TEST(StatmodNestedWideCells, OutputToAFullDiskIsAnError) {
  const std::string errPath = ::testing::TempDir() + "/wide-stderr.txt";
  for (const char* options : {"", " --json"}) {
    const std::string command = std::string(STATMOD_BINARY) + " nested --cells " + WideCellsFile() +
                                " --response Y --factors A,B" + options + " >/dev/full 2>" +
                                errPath;
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << options;
    std::ifstream err(errPath);
    const std::string message((std::istreambuf_iterator<char>(err)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("cannot write the output: No space left on device"), std::string::npos)
        << options << ": " << message;
  }
}

}  // namespace
