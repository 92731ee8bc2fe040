// statmod nested reading a worksheet in one pass into its cells' moments (--route stream)
// against holding its cases: the same text to every printed digit on a design far from zero, on
// any number of threads; the choice of the route, and what only the cases answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "support/tool_run.h"

namespace {

using testing_support::ReadTestFile;
using testing_support::RunStatmod;
using testing_support::TestFile;
using testing_support::ToolRun;
using testing_support::WriteTestFile;

constexpr const char* kRouteLine = "read in one pass into the sums of its";

// The text without the route's line and the blank line before it.
std::string WithoutRouteLine(const std::string& text) {
  const std::size_t at = text.find(kRouteLine);
  if (at == std::string::npos) return text;
  const std::size_t start = text.rfind("\n\n", at);
  const std::size_t end = text.find('\n', at);
  return text.substr(0, start + 1) + (end == std::string::npos ? "" : text.substr(end + 1));
}

// 450,000 rows (12 MB: several pieces of the reading) of a three-stage design about 1e6 with
// a spread of about 1: a text factor with a quoted value, a numeric one written "2", "2.0" and
// "02" alike, missing values of every kind (blank, NA, -32768) and a column not analysed.
const std::string& LargeDesign() {
  static const std::string path = [] {
    std::mt19937_64 random(77);
    std::normal_distribution<double> noise(0.0, 1.0);
    const char* regions[] = {"North", "South", "\"West, far\"", "East"};
    std::string text = "y,Region,b,c,note\n";
    char line[160];
    for (int i = 0; i < 450000; ++i) {
      const int a = static_cast<int>(random() % 4);
      const int b = static_cast<int>(random() % (3 + a));
      const int c = static_cast<int>(random() % 5);
      const double y = 1.0e6 + 7.0 * a + 0.8 * b + 0.3 * c + noise(random);
      char response[40];
      std::snprintf(response, sizeof response, "%.6f", y);
      if (i % 1009 == 0) std::snprintf(response, sizeof response, "%s", i % 2 ? "NA" : "");
      if (i % 4999 == 0) std::snprintf(response, sizeof response, "-32768");
      char bText[16];
      const char* forms[] = {"%d", "%d.0", "0%d"};
      std::snprintf(bText, sizeof bText, forms[i % 3], b);
      if (i % 3001 == 0) std::snprintf(bText, sizeof bText, "NA");
      std::snprintf(line, sizeof line, "%s,%s,%s,%s,n%d\n", response, regions[a], bText,
                    i % 2003 == 0 ? "" : std::to_string(c).c_str(), i % 7);
      text += line;
    }
    return WriteTestFile("stream_design.csv", text);
  }();
  return path;
}

const std::string kAnalysis = " --response y --factors Region,b,c";

TEST(StatmodNestedStream, TheSameTextAsFromTheCasesOnAnyNumberOfThreads) {
  const std::string file = LargeDesign();
  const std::string options = kAnalysis + " --outputs 1,2 --method reml --level 0.9";
  const ToolRun cases = RunStatmod("nested " + file + options + " --route cases");
  ASSERT_EQ(cases.status, 0) << cases.err;
  EXPECT_EQ(cases.out.find(kRouteLine), std::string::npos);
  std::string first;
  for (int threads : {1, 2, 15}) {
    const ToolRun stream = RunStatmod("nested " + file + options + " --route stream --threads " +
                                      std::to_string(threads));
    ASSERT_EQ(stream.status, 0) << stream.err;
    EXPECT_NE(stream.out.find(kRouteLine), std::string::npos) << stream.out;
    EXPECT_EQ(WithoutRouteLine(stream.out), cases.out) << threads << " threads";
    if (first.empty()) first = stream.out;
    EXPECT_EQ(stream.out, first) << threads << " threads";
  }
  // A file this large is streamed without being asked.
  const ToolRun automatic = RunStatmod("nested " + file + options);
  EXPECT_EQ(automatic.out, first);
}

TEST(StatmodNestedStream, AnOuterFactorsMeansChartIsTheCasesChart) {
  const std::string file = LargeDesign();
  std::string svg[2];
  const char* routes[] = {"cases", "stream"};
  for (int k = 0; k < 2; ++k) {
    const std::string directory = TestFile(std::string("stream_charts_") + routes[k]);
    const ToolRun run =
        RunStatmod("nested " + file + kAnalysis + " --outputs 8 --means-factor 1 --charts " +
                   directory + " --route " + routes[k]);
    ASSERT_EQ(run.status, 0) << run.err;
    svg[k] = ReadTestFile(directory + "/nested-8.svg");
  }
  EXPECT_FALSE(svg[0].empty());
  EXPECT_EQ(svg[0], svg[1]);
}

TEST(StatmodNestedStream, WhatNeedsTheCasesReadsTheCases) {
  const std::string file = LargeDesign();
  struct Case {
    std::string options;
    std::string needs;
  };
  const Case table[] = {
      {" --json", "--json"},
      {" --explain", "--explain"},
      {" --outputs 9 --charts " + TestFile("stream_refused"), "output 9 (a residual chart)"},
      {" --outputs 8 --means-factor 2 --charts " + TestFile("stream_refused"),
       "output 8 (the means chart) of the innermost factor"},
      {" --store-residuals R --save " + TestFile("stream_saved.csv"), "--store-residuals"},
      {" --emit-cells " + TestFile("stream_cells.csv"), "--emit-cells"},
      {" --levels-csv " + TestFile("stream_levels.csv"), "--levels-csv"},
  };
  for (const Case& c : table) {
    const ToolRun refused =
        RunStatmod("nested " + file + kAnalysis + c.options + " --route stream");
    EXPECT_EQ(refused.status, 2) << c.options;
    EXPECT_NE(refused.err.find("--route stream: " + c.needs + " needs the cases"),
              std::string::npos)
        << refused.err;
  }
  // Without --route the same options read the cases.
  const ToolRun json = RunStatmod("nested " + file + kAnalysis + " --json");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"residuals\":["), std::string::npos);
  // A small file is read as cases.
  const std::string small = WriteTestFile("stream_small.csv", "y,a\n1,u\n2,u\n4,v\n7,v\n");
  const ToolRun run = RunStatmod("nested " + small + " --response y --factors a");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find(kRouteLine), std::string::npos);
}

TEST(StatmodNestedStream, AWorksheetOnlyItsCasesAnswerForIsReadAsCases) {
  struct Case {
    std::string what;
    std::string csv;
  };
  const Case table[] = {
      {"a text response", "y,a\n1,u\n2,u\nthree,v\n7,v\n"},
      {"a factor that is not there", "y,b\n1,u\n2,u\n4,v\n7,v\n"},
      {"a row with a field too many", "y,a\n1,u\n2,u,9\n4,v\n7,v\n"},
      {"fewer than two cases", "y,a\n1,u\n,u\n"},
  };
  for (const Case& c : table) {
    const std::string file = WriteTestFile("stream_fallback.csv", c.csv);
    const ToolRun cases = RunStatmod("nested " + file + " --response y --factors a --route cases");
    const ToolRun stream =
        RunStatmod("nested " + file + " --response y --factors a --route stream");
    EXPECT_NE(cases.status, 0) << c.what;
    EXPECT_EQ(stream.status, cases.status) << c.what;
    EXPECT_EQ(stream.err, cases.err) << c.what;
    EXPECT_EQ(stream.out, cases.out) << c.what;
  }
}

}  // namespace
