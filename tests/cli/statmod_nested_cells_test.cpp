// statmod nested --cells and --emit-cells end to end: the analysis from a worksheet's cell
// summaries against the analysis from its cases, and the refusals of cells that cannot be.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace {

using nlohmann::json;
using testing_support::ReadTestFile;
using testing_support::RunCommand;
using testing_support::TestFile;
using testing_support::ToolRun;

ToolRun RunTool(const std::string& arguments) {
  return testing_support::RunStatmod(arguments);
}

std::string WriteFile(const std::string& name, const std::string& text) {
  return testing_support::WriteTestFile(name, text);
}

// The fields of the cases' document that cell summaries cannot give, and the one they add (how
// many digits their means leave of the spread between levels).
constexpr const char* kCellsOnlyField = "cellMeansDigits";
bool IsCaseField(const std::string& key) {
  return key == "residuals" || key == "fitted" || key == "excludedCaseCount";
}

// Every field of the cases' document but its case fields, in the cells' document: the same
// strings, integers and nulls, numbers within `relative` of each other.
void ExpectSameDocument(const json& cases, const json& cells, double relative,
                        const std::string& where) {
  if (cases.is_object()) {
    ASSERT_TRUE(cells.is_object()) << where;
    for (auto it = cases.begin(); it != cases.end(); ++it) {
      if (where.empty() && IsCaseField(it.key())) {
        EXPECT_FALSE(cells.contains(it.key())) << it.key();
        continue;
      }
      ASSERT_TRUE(cells.contains(it.key())) << where << "." << it.key();
      ExpectSameDocument(it.value(), cells[it.key()], relative, where + "." + it.key());
    }
    // Three case fields fewer, one field of the cells more.
    EXPECT_EQ(cells.size(), cases.size() - (where.empty() ? 2 : 0)) << where;
    if (where.empty()) {
      EXPECT_TRUE(cells.contains(kCellsOnlyField));
    }
  } else if (cases.is_array()) {
    ASSERT_TRUE(cells.is_array()) << where;
    ASSERT_EQ(cases.size(), cells.size()) << where;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      ExpectSameDocument(cases[i], cells[i], relative, where + "[" + std::to_string(i) + "]");
    }
  } else if (cases.is_number_float() || cells.is_number_float()) {
    const double a = cases.get<double>();
    const double b = cells.get<double>();
    // A p-value far out in the tail, p ~ exp(-c F), moves by about |ln p| times F's relative
    // change.
    const bool pValue = where.size() >= 2 && where.compare(where.size() - 2, 2, ".p") == 0;
    const double amplification =
        pValue && a > 0.0 ? 1.0 + std::fabs(std::log(std::min(a, b > 0.0 ? b : a))) : 1.0;
    EXPECT_NEAR(a, b, amplification * relative * std::max(std::fabs(a), std::fabs(b))) << where;
  } else {
    EXPECT_EQ(cases, cells) << where;
  }
}

// The tool's text without the note's first line, which says where the numbers came from.
std::string WithoutSourceLine(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::string kept;
  while (std::getline(lines, line)) {
    if (line.find("left out for a missing value") != std::string::npos ||
        line.find("cell summaries") != std::string::npos) {
      continue;
    }
    kept += line + "\n";
  }
  return kept;
}

struct Analysis {
  std::string arguments;  // --response and --factors
  std::string casesFile;
};

// Runs the analysis from the cases (writing their cell summaries) and from those summaries; the
// JSON documents and the text outputs of both.
struct RoundTrip {
  json cases;
  json cells;
  std::string casesText;
  std::string cellsText;
};

RoundTrip RunRoundTrip(const Analysis& analysis, const std::string& name) {
  RoundTrip trip;
  const std::string cellsFile = TestFile(name + ".cells.csv");
  ToolRun fromCases = RunTool("nested " + analysis.casesFile + " " + analysis.arguments +
                              " --emit-cells " + cellsFile + " --json");
  EXPECT_EQ(fromCases.status, 0) << fromCases.err;
  ToolRun fromCells = RunTool("nested --cells " + cellsFile + " " + analysis.arguments + " --json");
  EXPECT_EQ(fromCells.status, 0) << fromCells.err;
  ToolRun casesText = RunTool("nested " + analysis.casesFile + " " + analysis.arguments);
  ToolRun cellsText = RunTool("nested --cells " + cellsFile + " " + analysis.arguments);
  EXPECT_EQ(cellsText.status, 0) << cellsText.err;
  if (fromCases.status != 0 || fromCells.status != 0) return trip;
  trip.cases = json::parse(fromCases.out);
  trip.cells = json::parse(fromCells.out);
  trip.casesText = WithoutSourceLine(casesText.out);
  trip.cellsText = WithoutSourceLine(cellsText.out);
  return trip;
}

class PublishedCase : public ::testing::TestWithParam<std::string> {};

// A cell's mean is a double: its rounding, relative to the spread of the means, is the
// precision eps * |mean| / sd that the cells leave of the spread between the levels, where the
// cases' analysis works from each level's own first value. Values that share many leading
// digits (the NIST sets of average and higher difficulty, 1e6 and 1e12 plus tenths) keep that
// many digits fewer. The numbers agree to that precision; the texts, which print up to 10
// digits, agree wherever 12 or more are kept.
TEST_P(PublishedCase, CellsOfTheCasesGiveTheCasesAnalysis) {
  const std::string name = GetParam();
  std::ifstream in(std::string(STATMODS_NESTED_CASES_DIR) + "/" + name + ".expected.json");
  const json expected = json::parse(in);
  std::string factors;
  for (const auto& factor : expected["factors"]) {
    factors += (factors.empty() ? "" : ",") + factor.get<std::string>();
  }
  const Analysis analysis{
      "--response " + expected["response"].get<std::string>() + " --factors " + factors,
      std::string(STATMODS_NESTED_CASES_DIR) + "/" + name + ".csv"};
  const RoundTrip trip = RunRoundTrip(analysis, name);
  ASSERT_FALSE(trip.cases.is_null());
  const double sd = std::sqrt(trip.cases["totalSS"].get<double>() /
                              (trip.cases["usedCaseCount"].get<double>() - 1));
  const double lost = std::numeric_limits<double>::epsilon() *
                      std::fabs(trip.cases["grandMean"].get<double>()) / sd;
  ExpectSameDocument(trip.cases, trip.cells, 1e-12 + 8 * lost, "");
  if (lost < 1e-12) {
    EXPECT_EQ(trip.casesText, trip.cellsText);
  }
  EXPECT_FALSE(trip.cells["tests"].empty());
  // The digits the text says survive are not more than do: the outermost source's sum of
  // squares agrees with the cases' to them (within one digit), and the note is there exactly
  // when fewer than 10 survive.
  const double digits = trip.cells["cellMeansDigits"].get<double>();
  const double ssCases = trip.cases["sources"][0]["ss"].get<double>();
  const double ssCells = trip.cells["sources"][0]["ss"].get<double>();
  EXPECT_LE(std::fabs(ssCells - ssCases), std::fabs(ssCases) * std::pow(10.0, 1.0 - digits))
      << name << ": " << digits << " digits said to survive";
  EXPECT_EQ(trip.cellsText.find("significant digits here") != std::string::npos, digits < 10.0)
      << name;
}

INSTANTIATE_TEST_SUITE_P(Published, PublishedCase,
                         ::testing::Values("sas_nested_turnip", "sas_nested_auto",
                                           "amd_ex19_2_wheat", "amd_ex30_3_coffee", "nist_SiRstv",
                                           "nist_AtmWtAg", "nist_SmLs01", "nist_SmLs02",
                                           "nist_SmLs03", "nist_SmLs04", "nist_SmLs05",
                                           "nist_SmLs06", "nist_SmLs07", "nist_SmLs08",
                                           "nist_SmLs09"));

// Text factors (with a separator and a quote in their values) and numeric ones, a case left out
// for a missing response, levels of one case: the cells file reads back to the same levels.
TEST(StatmodNestedCells, TextFactorsReadBackToTheSameLevels) {
  const std::string cases = WriteFile("text.csv",
                                      "Y,Site,Plot,Rep\n"
                                      "3.1,\"North, upper\",p1,1\n"
                                      "2.9,\"North, upper\",p1,2\n"
                                      "3.5,\"North, upper\",\"p\"\"2\",1\n"
                                      "4.0,South,p1,1\n"
                                      "4.4,South,p1,1\n"
                                      ",South,p3,1\n"
                                      "5.2,South,p3,2\n"
                                      "0.1,West,p1,7\n");
  const RoundTrip trip = RunRoundTrip({"--response Y --factors Site,Plot,Rep", cases}, "text");
  ASSERT_FALSE(trip.cases.is_null());
  EXPECT_EQ(trip.cases["excludedCaseCount"], 1);
  ExpectSameDocument(trip.cases, trip.cells, 1e-12, "");
  EXPECT_EQ(trip.casesText, trip.cellsText);
  EXPECT_EQ(trip.cells["levels"][1]["path"], json({"South"}));
}

// Rows of the same cell are pooled as their cases would be (a union of partial aggregates), and
// cells of 0 cases take no part.
TEST(StatmodNestedCells, RowsOfOneCellArePooled) {
  const std::string cases =
      WriteFile("pool.csv", "Y,A,B\n1,a,x\n2,a,x\n4,a,x\n7,a,y\n8,a,y\n3,b,x\n6,b,x\n");
  // (1, 2) and (4) of cell a/x in two rows: means 1.5 and 4, sums of squares 0.5 and 0.
  const std::string cells = WriteFile("pool.cells.csv",
                                      "A,B,n,mean,ss\n"
                                      "a,x,2,1.5,0.5\n"
                                      "b,x,2,4.5,4.5\n"
                                      "a,y,2,7.5,0.5\n"
                                      "a,x,1,4,0\n"
                                      "c,z,0,,\n");
  ToolRun fromCases = RunTool("nested " + cases + " --response Y --factors A,B --json");
  ToolRun fromCells = RunTool("nested --cells " + cells + " --response Y --factors A,B --json");
  ASSERT_EQ(fromCells.status, 0) << fromCells.err;
  ExpectSameDocument(json::parse(fromCases.out), json::parse(fromCells.out), 1e-12, "");
}

// The cells file written from the cases: the factor columns, then n, mean and ss, one row per
// innermost level in sorted order, the numbers in digits that read back to the analysis' own.
TEST(StatmodNestedCells, EmittedCellsFile) {
  const std::string cases = WriteFile("emit.csv", "Y,A\n0.1,2\n0.2,2\n0.4,2\n1,1\n");
  const std::string cells = TestFile("emit.cells.csv");
  ToolRun run =
      RunTool("nested " + cases + " --response Y --factors A --json --emit-cells " + cells);
  ASSERT_EQ(run.status, 0) << run.err;
  const json levels = json::parse(run.out)["levels"];
  const std::string text = ReadTestFile(cells);
  ASSERT_EQ(text.rfind("A,n,mean,ss\n1,1,1,0\n2,3,", 0), 0u) << text;
  std::istringstream fields(text.substr(text.rfind("2,3,") + 4));
  std::string mean;
  std::string ss;
  std::getline(fields, mean, ',');
  std::getline(fields, ss);
  EXPECT_EQ(std::strtod(mean.c_str(), nullptr), levels[1]["mean"].get<double>()) << mean;
  const double sd = levels[1]["sd"];
  EXPECT_NEAR(std::strtod(ss.c_str(), nullptr), 2 * sd * sd, 1e-16) << ss;
}

// A cell that cannot be used is refused with its line in the file (blank lines and a quoted line
// break counted) and the value at fault; a file of good cells beside them is analysed.
TEST(StatmodNestedCells, CellsAtFaultAreRefusedWithTheirLine) {
  const std::string head = "A,B,n,mean,ss\n\"a\nb\",x,3,2.5,1\n\na,y,2,1,0.5\n";
  struct Case {
    const char* row;
    const char* message;
  };
  const Case cases[] = {
      {"b,x,-3,2,1", "line 6: the count is negative (n -3)"},
      {"b,x,2.5,2,1", "line 6: the count is not a whole number (n 2.5)"},
      {"b,x,0,2,", "line 6: a count of 0 has a mean or a sum of squares (mean 2)"},
      {"b,x,0,,1", "line 6: a count of 0 has a mean or a sum of squares (ss 1)"},
      {"b,x,4,2,-1e-9", "line 6: the sum of squares is negative (ss -1e-09)"},
      {"b,x,1,2,0.25", "line 6: a single case has a sum of squares other than 0 (ss 0.25)"},
      {"b,x,4,,1", "line 6: the mean is missing (mean is empty)"},
      {"b,x,4,2,", "line 6: the sum of squares is missing (a single case's is 0) (ss is empty)"},
      {"b,x,,2,1", "line 6: the count is missing (n is empty)"},
      {"b,,4,2,1", "line 6: a factor value is missing (B is empty)"},
      {"b,x,9007199254740992,2,1",
       "line 6: the counts add up to more than 9007199254740992 (2^53) cases, beyond which counts "
       "are not exact"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteFile("fault.cells.csv", head + c.row + "\n");
    ToolRun run = RunTool("nested --cells " + path + " --response Y --factors A,B");
    EXPECT_EQ(run.status, 2) << c.row;
    EXPECT_NE(run.err.find("--cells: " + path + " " + c.message), std::string::npos)
        << c.row << "\n"
        << run.err;
    EXPECT_TRUE(run.out.empty()) << c.row;
  }
  const std::string good = WriteFile("good.cells.csv", head + "b,x,4,2,1\n");
  EXPECT_EQ(RunTool("nested --cells " + good + " --response Y --factors A,B").status, 0);
}

// What the cells cannot give, and names that would meet the summary columns, are usage errors
// that say so.
TEST(StatmodNestedCells, UsageErrors) {
  const std::string cases = WriteFile("usage.csv", "Y,A,B\n1,a,x\n2,a,x\n4,b,y\n5,b,y\n");
  const std::string cells =
      WriteFile("usage.cells.csv", "A,B,n,mean,ss\na,x,2,1.5,0.5\nb,y,2,4.5,0.5\n");
  const std::string noSS = WriteFile("noss.cells.csv", "A,B,n,mean\na,x,2,1.5\n");
  const std::string textCount = WriteFile("text.cells.csv", "A,B,n,mean,ss\na,x,two,1.5,0.5\n");
  const std::string withY = WriteFile("y.cells.csv", "A,B,n,mean,ss,Y\na,x,2,1.5,0.5,1\n");
  const std::string named = WriteFile("n.csv", "Y,n\n1,a\n2,b\n");
  const std::string cellsArgs = "--cells " + cells + " --response Y --factors A,B";
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case table[] = {
      {cellsArgs + " --outputs 1,9 --charts " + TestFile("charts"),
       "output 9 (a residual chart) needs the cases' residuals: not with --cells"},
      {cellsArgs + " --outputs 8 --means-factor 1 --charts " + TestFile("charts"),
       "output 8 (the means chart) of the innermost factor shows the cases"},
      {cellsArgs + " --store-residuals R", "--store-residuals: needs a worksheet of cases"},
      {cellsArgs + " --emit-cells " + TestFile("again.csv"), "--emit-cells: needs a worksheet"},
      {cases + " " + cellsArgs, "--cells: give the cell summaries or a worksheet, not both"},
      {"--cells " + cells + " --response Y", "give --response and --factors with --cells"},
      {"--cells " + cells + " --response Y --factors A,C", "has no column named 'C'"},
      {"--cells " + noSS + " --response Y --factors A,B", "has no column ss"},
      {"--cells " + textCount + " --response Y --factors A,B",
       "the column n of " + textCount + " is text"},
      {"--cells " + withY + " --response Y --factors A,B", "has a column named 'Y' beside mean"},
      {"--cells " + cells + " --response ss --factors A,B",
       "the response 'ss' has the name of a summary column"},
      {named + " --response Y --factors n --emit-cells " + TestFile("n.cells.csv"),
       "--emit-cells: the factor 'n' has the name of a summary column"},
  };
  for (const Case& c : table) {
    ToolRun run = RunTool("nested " + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
  }
  // The means chart of an outer factor shows level means only: it is drawn.
  ToolRun chart = RunTool("nested " + cellsArgs + " --outputs 1,8 --means-factor 0 --charts " +
                          TestFile("outer-charts"));
  EXPECT_EQ(chart.status, 0) << chart.err;
}

}  // namespace
