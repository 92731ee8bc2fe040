// statmod nested end to end: the built tool run on small CSV files.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "support/tool_run.h"

namespace {

using testing_support::RunCommand;
using testing_support::TestFile;
using testing_support::ToolRun;

// Runs statmod with arguments (a shell-quoted string), capturing both streams.
ToolRun RunTool(const std::string& arguments) {
  return testing_support::RunStatmod(arguments);
}

std::string WriteFile(const std::string& name, const std::string& text) {
  return testing_support::WriteTestFile(name, text);
}

const char* kSmallCsv =
    "Y,A,B\n"
    "3,1,u\n4,1,u\n5,1,v\n9,2,u\n8,2,w\n10,2,w\n1,3,u\n2,3,u\n";

TEST(StatmodNested, BundledExampleReportAndLevelTable) {
  ToolRun run = RunTool("nested");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Nested analysis of variance"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("76 cases were used"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Level statistics"), std::string::npos) << run.out;
}

TEST(StatmodNested, JsonDocumentReadsBackToTheSameNumbers) {
  const std::string path = WriteFile("small.csv", kSmallCsv);
  ToolRun run = RunTool("nested " + path + " --response Y --factors A,B --json");
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["module"], "nested");
  EXPECT_EQ(doc["status"], 0);
  EXPECT_TRUE(doc["message"].is_null());
  EXPECT_EQ(doc["factors"], (nlohmann::json{"A", "B"}));
  EXPECT_EQ(doc["usedCaseCount"], 8);
  ASSERT_EQ(doc["sources"].size(), 3u);
  EXPECT_EQ(doc["sources"][2]["name"], "Residual");
  EXPECT_EQ(doc["ems"].size(), 3u);
  EXPECT_EQ(doc["ems"][1][0], 0.0) << "zeros below the diagonal";
  EXPECT_EQ(doc["residuals"].size(), 8u);
  // A level with one case has no standard deviation.
  bool sawSingle = false;
  for (const auto& level : doc["levels"]) {
    if (level["count"] == 1) {
      EXPECT_TRUE(level["sd"].is_null());
      sawSingle = true;
    }
  }
  EXPECT_TRUE(sawSingle);
  EXPECT_EQ(doc["grandMean"], 42.0 / 8.0);

  // A mean that no short decimal holds is printed in the shortest text that reads back to the
  // same double: 4/3 needs all of its 17 digits.
  const std::string thirds = WriteFile("thirds.csv", "Y,A\n1,a\n1,a\n2,b\n");
  ToolRun exact = RunTool("nested " + thirds + " --response Y --factors A --json");
  ASSERT_EQ(exact.status, 0) << exact.err;
  EXPECT_NE(exact.out.find("\"grandMean\":1.3333333333333333,"), std::string::npos) << exact.out;
  EXPECT_EQ(nlohmann::json::parse(exact.out)["grandMean"].get<double>(), 4.0 / 3.0);
}

// A number too small for a double is 0, not text that makes its column a text column.
TEST(StatmodNested, ANumberBelowTheRangeOfDoublesIsZero) {
  const std::string path = WriteFile("tiny.csv", "Y,A\n1e-400,a\n2,a\n3,b\n5,b\n");
  ToolRun run = RunTool("nested " + path + " --response Y --factors A --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["grandMean"], 2.5);
}

// A used case's residual or fitted value of -32768 is a number in the JSON; only a case left
// out is null.
TEST(StatmodNested, JsonResidualsAreNullForTheCasesLeftOutOnly) {
  const std::string path = WriteFile("far.csv", "Y,A\n0,a\n-65536,a\n1,b\n3,b\n7,\n");
  ToolRun run = RunTool("nested " + path + " --response Y --factors A --json");
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["residuals"], nlohmann::json::parse("[32768.0, -32768.0, -1.0, 1.0, null]"));
  EXPECT_EQ(doc["fitted"], nlohmann::json::parse("[-32768.0, -32768.0, 2.0, 2.0, null]"))
      << "a level mean of -32768 is a fitted value too";
}

TEST(StatmodNested, ExitStatusesForBadInput) {
  const std::string good = WriteFile("good.csv", kSmallCsv);
  const std::string shifted = WriteFile("shifted.csv", "Y,A\n1,2\n3,4,5\n");
  const std::string comma = WriteFile("comma.csv", "Y,A\n1,a\n\"1,5\",a\n3,b\n");
  const std::string huge = WriteFile("huge.csv", "Y,A\n1e309,a\n1,a\n3,b\n");
  struct Case {
    const char* what;
    std::string arguments;
    int status;
    const char* message;  // expected in standard error
  };
  const Case cases[] = {
      {"unknown column", good + " --response Y --factors A,Nope", 2,
       "--factors: no column named 'Nope'"},
      {"unknown response", good + " --response Z --factors A", 2,
       "--response: no column named 'Z'"},
      {"text response", good + " --response B --factors A", 1, "numeric"},
      {"decimal comma", comma + " --response Y --factors A", 1,
       "The column Y is text: line 3 holds \"1,5\", which is not a number unless read with a "
       "decimal comma."},
      {"beyond doubles", huge + " --response Y --factors A", 1,
       "line 2 holds \"1e309\", a number beyond the range of doubles"},
      {"malformed file", shifted + " --response Y --factors A", 2, "line 3"},
      {"unreadable file", "/nonexistent/x.csv --response Y --factors A", 2, "/nonexistent/x.csv"},
      {"refused name", good + " --response Y --factors 'A,9x'", 2,
       "--factors: '9x' is not a column name"},
      {"refused response name", good + " --response 9y --factors A", 2,
       "--response: '9y' is not a column name"},
      {"repeated factor", good + " --response Y --factors A,A", 2,
       "--factors: 'A' is named more than once"},
      {"blank response", good + " --response ' ' --factors A", 2,
       "--response: give the response column"},
      {"missing options", good, 2, "--response"},
      {"unknown output", good + " --response Y --factors A --outputs 5", 2, "output 5"},
      {"unknown option", "--frobnicate", 2, "--frobnicate"},
      {"remark too long", "--remark " + std::string(81, 'r'), 2, "--remark: at most 80 characters"},
      {"repeated output", "--outputs 1,2,1", 2, "output 1 is asked for more than once"},
      {"chart without --charts", "--outputs 1,9", 2, "give --charts"},
      {"means factor outside", "--means-factor 2", 2,
       "--means-factor: 2 is not a factor: give 0 to 1"},
      {"residual factor outside", good + " --response Y --factors A --residual-factor 1", 2,
       "--residual-factor: 1 is not a factor: give 0 to 0"},
      {"level as a percent", "--level 95", 2,
       "--level: 95 is not a confidence level: give a number above 0 and below 1"},
      {"level 0", "--level 0", 2, "--level: 0 is not a confidence level"},
      {"level 1", "--level 1", 2, "--level: 1 is not a confidence level"},
  };
  for (const Case& c : cases) {
    ToolRun run = RunTool("nested " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
  }
}

TEST(StatmodNested, CommandLineConventions) {
  ToolRun version = RunTool("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, 8), "statmod ") << version.out;
  ToolRun unknown = RunTool("nestd");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown subcommand 'nestd'"), std::string::npos) << unknown.err;

  // "-" reads the worksheet from standard input: the same analysis as the file.
  const std::string path = WriteFile("small.csv", kSmallCsv);
  ToolRun fromFile = RunTool("nested " + path + " --response Y --factors A,B --json");
  ToolRun fromInput = RunTool("nested - --response Y --factors A,B --json < " + path);
  EXPECT_EQ(fromInput.status, 0) << fromInput.err;
  EXPECT_EQ(fromInput.out, fromFile.out);
}

// The ways a worksheet is written by other programs give the analysis of the plain file, or a
// refusal that says what to do.
TEST(StatmodNested, CsvVariantsGiveThePlainFilesAnalysis) {
  const std::string plain =
      "Y,A,B\n3.5,1,u\n4.25,1,u\n5,1,v\n,2,u\n9.75,2,u\n8,2,w\n10.5,2,w\n1,3,u\n2.5,3,u\n";
  const std::string options = " --response Y --factors A,B --json";
  ToolRun expected = RunTool("nested " + WriteFile("plain.csv", plain) + options);
  ASSERT_EQ(expected.status, 0) << expected.err;
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  const std::string european = replaced(replaced(plain, ",", ";"), ".", ",");
  struct Case {
    const char* what;
    std::string text;
    std::string arguments;  // before the file; "<" reads it from standard input
    int status;
    const char* message;  // expected in standard error when the status is not 0
  };
  const Case cases[] = {
      {"NA for missing", replaced(plain, "\n,", "\nNA,"), "", 0, ""},
      {"NaN for missing", replaced(plain, "\n,", "\nNaN,"), "", 0, ""},
      {"semicolons, decimal commas", european, "--separator ';' --decimal-comma", 0, ""},
      {"tabs", replaced(plain, ",", "\t"), "--separator tab", 0, ""},
      {"byte order mark", "\xEF\xBB\xBF" + plain, "", 0, ""},
      {"CR LF", replaced(plain, "\n", "\r\n"), "", 0, ""},
      {"standard input", plain, "<", 0, ""},
      {"standard input, semicolons", european, "--separator ';' --decimal-comma <", 0, ""},
      {"semicolons without --separator", european, "", 2,
       "the header line seems separated by ';', not by ','; read the file with ';' as the "
       "separator (--separator ';')"},
      {"decimal commas without --decimal-comma", european, "--separator ';'", 1,
       "line 2 holds \"3,5\", which is not a number unless read with a decimal comma"},
      {"decimal comma with the comma separator", plain, "--decimal-comma", 2,
       "--decimal-comma: a decimal comma needs a separator other than ','"},
      {"separator of two characters", plain, "--separator ';;'", 2,
       "--separator: give one character, or tab"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteFile("variant.csv", c.text);
    std::string arguments = c.arguments;
    const bool input = !arguments.empty() && arguments.back() == '<';
    if (input) arguments.pop_back();
    ToolRun run = RunTool("nested " + (input ? "- " + arguments + options + " < " + path
                                             : path + " " + arguments + options));
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    if (c.status == 0) {
      EXPECT_EQ(run.out, expected.out) << c.what;
    } else {
      EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    }
  }
}

// The fields of one CSV line, quoted fields unquoted.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST(StatmodNested, LevelsArePlacedByPathAndParentAndReadBackFromCsv) {
  // Plot labels repeat under every site; a site's label is longer than the level table's 20
  // characters and holds a comma; the last case has no response.
  const std::string path = WriteFile("places.csv",
                                     "Y,Site,Plot\n"
                                     "3,\"North field, upper terrace\",1\n"
                                     "4,\"North field, upper terrace\",1\n"
                                     "5,\"North field, upper terrace\",2\n"
                                     "9,South,1\n8,South,2\n10,South,2\n,South,1\n");
  const std::string csv = TestFile("levels.csv");
  ToolRun run = RunTool("nested " + path + " --response Y --factors Site,Plot --remark trial" +
                        " --json --levels-csv " + csv);
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["remark"], "trial");
  EXPECT_EQ(doc["excludedCaseCount"], 1);
  EXPECT_EQ(doc["fitted"], (nlohmann::json{3.5, 3.5, 5.0, 9.0, 9.0, 9.0, nullptr}));
  const nlohmann::json& levels = doc["levels"];
  ASSERT_EQ(levels.size(), 6u);
  const std::string site = "North field, upper terrace";
  const nlohmann::json paths = {{site},      {"South"},      {site, "1"},
                                {site, "2"}, {"South", "1"}, {"South", "2"}};
  const nlohmann::json parents = {nullptr, nullptr, 0, 0, 1, 1};
  for (std::size_t t = 0; t < levels.size(); ++t) {
    EXPECT_EQ(levels[t]["path"], paths[t]) << t;
    EXPECT_EQ(levels[t]["parent"], parents[t]) << t;
  }

  std::ifstream file(csv);
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  EXPECT_EQ(line, "Site,Plot,count,mean,sd");
  std::size_t t = 0;
  for (; std::getline(file, line); ++t) {
    ASSERT_LT(t, levels.size()) << line;
    const std::vector<std::string> fields = CsvFields(line);
    ASSERT_EQ(fields.size(), 5u) << line;
    const nlohmann::json& level = levels[t];
    for (std::size_t v = 0; v < 2; ++v) {
      EXPECT_EQ(fields[v], v < level["path"].size() ? level["path"][v].get<std::string>() : "")
          << line;
    }
    EXPECT_EQ(std::stoi(fields[2]), level["count"].get<int>()) << line;
    EXPECT_EQ(std::stod(fields[3]), level["mean"].get<double>()) << line;
    EXPECT_EQ(fields[4].empty(), level["sd"].is_null()) << line;
  }
  EXPECT_EQ(t, levels.size());

  ToolRun text = RunTool("nested " + path + " --response Y --factors Site,Plot");
  EXPECT_NE(text.out.find("\n1 case was left out for a missing value"), std::string::npos)
      << text.out;
}

// The F tests in the JSON document are those of the mean squares and coefficients beside them,
// and the text lists them after the report.
TEST(StatmodNested, FTestsFollowTheMeanSquaresTheyCombine) {
  ToolRun run = RunTool("nested --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  const nlohmann::json& sources = doc["sources"];
  const nlohmann::json& tests = doc["tests"];
  ASSERT_EQ(tests.size(), 2u) << tests;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& test = tests[i];
    EXPECT_EQ(test["source"], sources[i]["name"]);
    EXPECT_TRUE(test["untestable"].is_null()) << test;
    EXPECT_EQ(test["numeratorMS"], sources[i]["ms"]);
    EXPECT_EQ(test["numeratorDf"], sources[i]["df"]);
    ASSERT_EQ(test["coefficients"].size(), sources.size() - i - 1);
    double denominator = 0.0;
    for (std::size_t k = 0; k < test["coefficients"].size(); ++k) {
      const nlohmann::json& term = test["coefficients"][k];
      EXPECT_EQ(term["source"], sources[i + 1 + k]["name"]);
      denominator += term["coefficient"].get<double>() * sources[i + 1 + k]["ms"].get<double>();
    }
    EXPECT_NEAR(test["denominatorMS"].get<double>(), denominator, 1e-12 * denominator);
    EXPECT_DOUBLE_EQ(test["F"].get<double>(),
                     test["numeratorMS"].get<double>() / test["denominatorMS"].get<double>());
    EXPECT_GT(test["p"].get<double>(), 0.0);
    EXPECT_LT(test["p"].get<double>(), 1.0);
  }
  // The innermost factor is tested against the residual alone.
  EXPECT_EQ(tests[1]["coefficients"][0]["coefficient"], 1.0);
  EXPECT_EQ(tests[1]["denominatorDf"], sources[2]["df"]);

  ToolRun text = RunTool("nested");
  ASSERT_EQ(text.status, 0) << text.err;
  const std::size_t report = text.out.find("Nested analysis of variance");
  const std::size_t section = text.out.find("\nF tests of the variance components");
  ASSERT_NE(section, std::string::npos) << text.out;
  EXPECT_LT(report, section);
  EXPECT_NE(text.out.find("MS(Residual)\n", section), std::string::npos) << text.out;
}

TEST(StatmodNested, ASourceWithoutATestSaysWhy) {
  struct Case {
    const char* csv;
    std::size_t source;
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      // One case per B level: B has nothing beneath it.
      {"Y,A,B\n3,1,u\n4,1,v\n9,2,u\n8,2,w\n1,3,u\n", 1, "B",
       "no inner source to test against (one case per innermost level)"},
      // A's denominator, 1.34 MS(B) - 0.34 MS(Residual), has 0.81 df by Satterthwaite.
      {kSmallCsv, 0, "A", "the denominator's degrees of freedom are below 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string path = WriteFile("untestable.csv", c.csv);
    ToolRun run = RunTool("nested " + path + " --response Y --factors A,B --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json tests = nlohmann::json::parse(run.out)["tests"];
    ASSERT_EQ(tests.size(), 2u) << tests;
    EXPECT_TRUE(tests[1 - c.source]["untestable"].is_null()) << tests;
    EXPECT_TRUE(tests[c.source]["F"].is_null()) << tests;
    EXPECT_TRUE(tests[c.source]["p"].is_null()) << tests;
    EXPECT_EQ(tests[c.source]["untestable"], c.reason);
    ToolRun text = RunTool("nested " + path + " --response Y --factors A,B");
    EXPECT_NE(text.out.find("\n" + std::string(c.name) + "      no test: " + c.reason + "\n"),
              std::string::npos)
        << text.out;
  }
}

// Every source's component has an interval at the level asked for, each naming its method; the
// text lists them after the F tests.
TEST(StatmodNested, ConfidenceIntervalsFollowTheLevelAndNameTheirMethod) {
  const std::string path = WriteFile("intervals.csv", kSmallCsv);
  const std::string arguments = "nested " + path + " --response Y --factors A,B";
  ToolRun wide = RunTool(arguments + " --json");
  ToolRun narrow = RunTool(arguments + " --json --level 0.8");
  ASSERT_EQ(wide.status, 0) << wide.err;
  ASSERT_EQ(narrow.status, 0) << narrow.err;
  const nlohmann::json doc = nlohmann::json::parse(wide.out);
  const nlohmann::json& intervals = doc["intervals"];
  const nlohmann::json narrower = nlohmann::json::parse(narrow.out)["intervals"];
  ASSERT_EQ(intervals.size(), doc["sources"].size()) << intervals;
  // A's estimator has three mean squares, B's two, the residual's one.
  const char* methods[] = {"Satterthwaite", "modified large-sample", "exact chi-square"};
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& interval = intervals[i];
    EXPECT_EQ(interval["source"], doc["sources"][i]["name"]);
    EXPECT_EQ(interval["method"], methods[i]);
    EXPECT_TRUE(interval["noInterval"].is_null()) << interval;
    EXPECT_EQ(interval["level"], 0.95);
    EXPECT_EQ(narrower[i]["level"], 0.8);
    EXPECT_GE(narrower[i]["lower"].get<double>(), interval["lower"].get<double>());
    EXPECT_LT(narrower[i]["upper"].get<double>(), interval["upper"].get<double>());
  }
  EXPECT_EQ(intervals[2]["estimate"], doc["sources"][2]["ms"]);
  EXPECT_EQ(intervals[2]["df"], doc["sources"][2]["df"]);
  // B's moment estimate is below 0: its interval exists, with the lower limit set to 0.
  EXPECT_LT(intervals[1]["estimate"].get<double>(), 0.0);
  EXPECT_EQ(intervals[1]["lower"], 0.0);
  EXPECT_EQ(intervals[1]["lowerTruncated"], true);
  EXPECT_TRUE(intervals[1]["df"].is_null());

  ToolRun text = RunTool(arguments + " --level 0.8");
  ASSERT_EQ(text.status, 0) << text.err;
  const std::size_t tests = text.out.find("\nF tests of the variance components");
  const std::size_t section =
      text.out.find("\nConfidence intervals of the variance components (80 %)");
  ASSERT_NE(section, std::string::npos) << text.out;
  EXPECT_LT(tests, section);
  EXPECT_NE(text.out.find("modified large-sample, lower limit set to 0\n", section),
            std::string::npos)
      << text.out;

  // A's means are equal and its moment estimate, of three mean squares, below 0: Satterthwaite's
  // interval does not exist there, and the estimate is given with the reason.
  const std::string equal =
      WriteFile("equal.csv", "Y,A,B\n2,1,u\n2,1,u\n8,1,v\n6,2,u\n3,2,w\n3,2,w\n3,3,u\n5,3,u\n");
  ToolRun gap = RunTool("nested " + equal + " --response Y --factors A,B --json");
  ASSERT_EQ(gap.status, 0) << gap.err;
  const nlohmann::json a = nlohmann::json::parse(gap.out)["intervals"][0];
  const char* reason = "the estimate is not above 0, where Satterthwaite's interval does not exist";
  EXPECT_EQ(a["noInterval"], reason) << a;
  EXPECT_LT(a["estimate"].get<double>(), 0.0) << a;
  for (const char* key : {"method", "lower", "upper", "df"}) EXPECT_TRUE(a[key].is_null()) << key;
  ToolRun gapText = RunTool("nested " + equal + " --response Y --factors A,B");
  EXPECT_NE(gapText.out.find("\nA        no interval: " + std::string(reason) + "\n"),
            std::string::npos)
      << gapText.out;
}

// Output that cannot be written (a full disk) is an error with a message, whichever command
// wrote it, never the exit status of valid results.
TEST(StatmodNested, OutputToAFullDiskIsAnError) {
  const std::string errPath = TestFile("stderr.txt");
  const std::string lines = WriteFile("lines.txt", "NormalCdf 1\nStudentTCdf 2 3\n");
  const std::string commands[] = {
      "nested", "nested --json", "eval NormalCdf 1", "eval --list", "eval < " + lines,
  };
  for (const std::string& command : commands) {
    const int raw = std::system(
        (std::string(STATMOD_BINARY) + " " + command + " >/dev/full 2>" + errPath).c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << command;
    std::ifstream err(errPath);
    const std::string message((std::istreambuf_iterator<char>(err)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("cannot write the output: No space left on device"), std::string::npos)
        << command << ": " << message;
  }
}

TEST(StatmodNested, StatusMessageIsInTheReportAndTheJson) {
  const std::string path = WriteFile("sparse.csv", "Y,A\n1,\n2,\n3,x\n");
  ToolRun text = RunTool("nested " + path + " --response Y --factors A");
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.out.find("Fewer than two cases"), std::string::npos) << text.out;
  EXPECT_NE(text.err.find("Fewer than two cases"), std::string::npos) << text.err;
  ToolRun json = RunTool("nested " + path + " --response Y --factors A --json");
  EXPECT_EQ(json.status, 1);
  nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["status"], 1042);
  EXPECT_NE(doc["message"].get<std::string>().find("Fewer than two cases"), std::string::npos);
  EXPECT_EQ(doc["intervals"], nlohmann::json::array());
}

TEST(StatmodNested, ChartsAreWrittenAsSvgFiles) {
  const std::string directory = TestFile("charts");
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  ToolRun run = RunTool("nested --outputs 8,9,10,11 --means-factor 1 --charts " + directory);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.empty()) << "no text output was asked for";
  for (int type : {8, 9, 10, 11}) {
    const std::string path = directory + "/nested-" + std::to_string(type) + ".svg";
    std::ifstream file(path);
    std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("<svg"), std::string::npos) << path;
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << path;
  }
  // A missing directory is made, with its parents; one under a file cannot be.
  ToolRun made = RunTool("nested --outputs 8 --charts " + directory + "/missing/dir");
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(std::filesystem::exists(directory + "/missing/dir/nested-8.svg"));
  const std::string file = WriteFile("plain-file", "x");
  ToolRun bad = RunTool("nested --outputs 8 --charts " + file + "/dir");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("not a writable directory"), std::string::npos) << bad.err;
  ToolRun negative = RunTool("nested --outputs 8 --means-factor -1");
  EXPECT_EQ(negative.status, 2);
  std::filesystem::remove_all(directory);
}

// The lines of a CSV file without quoted fields, split at the commas.
std::vector<std::vector<std::string>> ReadPlainCsv(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(file, line);) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
         start = comma + 1) {
      fields.push_back(line.substr(start, comma - start));
    }
    fields.push_back(line.substr(start));
    rows.push_back(fields);
  }
  return rows;
}

// A stored value carries the digits of its 16-character text, about twelve.
void ExpectStoredValue(const std::string& cell, double value) {
  ASSERT_FALSE(cell.empty());
  EXPECT_NEAR(std::stod(cell), value, 1e-10 * std::max(1.0, std::fabs(value))) << cell;
}

TEST(StatmodNested, StoredComponentsAndResidualsAreSavedAndReadBack) {
  const std::string path = WriteFile(
      "store.csv", "Y,A,B\n3.1,1,u\n4.7,1,u\n5,1,v\n,2,u\n8.25,2,w\n10,2,w\n1,3,u\n2,3,u\n");
  const std::string saved = TestFile("saved.csv");
  const std::string common = "nested " + path + " --response Y --factors A,B";
  ToolRun json = RunTool(common + " --json");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  ToolRun run = RunTool(common + " --store-components VC --store-residuals Res --save " + saved);
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::vector<std::string>> rows = ReadPlainCsv(saved);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Y", "A", "B", "VC", "Res"}));
  const auto& sources = doc["sources"];
  for (std::size_t i = 0; i < 8; ++i) {
    ASSERT_EQ(rows[i + 1].size(), 5u);
    if (i < sources.size()) {
      ExpectStoredValue(rows[i + 1][3], sources[i]["component"].get<double>());
    } else {
      EXPECT_EQ(rows[i + 1][3], "") << "below the components the column is missing";
    }
    const nlohmann::json& residual = doc["residuals"][i];
    if (i == 3) {
      EXPECT_EQ(rows[i + 1][4], "") << "the case not used carries the missing value";
    } else {
      ExpectStoredValue(rows[i + 1][4], residual.get<double>());
    }
  }
  // The worksheet's own numbers are saved so that they read back as the same doubles.
  EXPECT_EQ(rows[1][0], "3.1");
  EXPECT_EQ(std::stod(rows[5][0]), 8.25);
}

TEST(StatmodNested, StoringIntoAnExistingColumnNeedsOverwrite) {
  const std::string path = WriteFile("exists.csv", kSmallCsv);
  const std::string saved = TestFile("exists-saved.csv");
  const std::string common = "nested " + path + " --response Y --factors A,B --save " + saved;
  ToolRun refused = RunTool(common + " --store-residuals b");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--overwrite"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(saved)) << "nothing is saved after a refusal";

  ToolRun twice = RunTool(common + " --store-residuals R --store-components r");
  EXPECT_EQ(twice.status, 2);
  EXPECT_NE(twice.err.find("give each its own column"), std::string::npos) << twice.err;

  ToolRun replaced = RunTool(common + " --store-residuals b --overwrite");
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  const std::vector<std::vector<std::string>> rows = ReadPlainCsv(saved);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Y", "A", "B"}));
  EXPECT_NE(rows[1][2], "u") << "the text column now holds the residuals";
  std::filesystem::remove(saved);
}

// Each text output is its own section: output 3 the F tests with the intervals, output 4 the
// REML estimates; without --outputs the report, the level table and the tests (with --method
// reml the estimates too), as before outputs 3 and 4 existed; a list prints what it names.
TEST(StatmodNested, OutputsPrintTheirOwnSections) {
  const std::string turnip = std::string(STATMODS_NESTED_CASES_DIR) + "/sas_nested_turnip.csv";
  const std::string args = "nested " + turnip + " --response Calcium --factors Plant,Leaf";
  const char* report = "\nAnalysis of variance of Calcium\n";
  const char* table = "\nLevel statistics\n";
  const char* leftOut = "\n0 cases were left out for a missing value";
  const char* tests = "F tests of the variance components";
  const char* intervals = "\nConfidence intervals of the variance components (95 %)\n";
  const char* reml = "REML estimates of the variance components\nConverged in ";
  struct Case {
    std::string options;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      {"", {report, table, leftOut, tests, intervals}, {reml}},
      {" --method reml", {report, table, tests, reml}, {}},
      {" --outputs 2", {table, leftOut}, {report, tests, intervals, reml, "Note:"}},
      {" --outputs 3", {tests, intervals}, {report, table, leftOut, reml}},
      {" --outputs 4", {reml}, {report, table, leftOut, tests}},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(args + c.options);
    ASSERT_EQ(run.status, 0) << c.options << run.err;
    for (const char* piece : c.present) {
      EXPECT_NE(run.out.find(piece), std::string::npos) << c.options << ": " << piece << run.out;
    }
    for (const char* piece : c.absent) {
      EXPECT_EQ(run.out.find(piece), std::string::npos) << c.options << ": " << piece << run.out;
    }
  }
  // The tests' section alone, as published for these data: F = 7.67 on 3 and 8 df for plants,
  // 49.41 on 8 and 12 for leaves.
  const ToolRun alone = RunTool(args + " --outputs 3");
  EXPECT_EQ(alone.out.rfind(tests, 0), 0u) << alone.out;
  EXPECT_NE(alone.out.find("\nPlant       7.6652           3, 8    0.009725  MS(Leaf)\n"),
            std::string::npos)
      << alone.out;
  EXPECT_NE(alone.out.find("\nLeaf        49.409          8, 12    5.09e-08  MS(Residual)\n"),
            std::string::npos)
      << alone.out;
  const ToolRun explained = RunTool(args + " --outputs 3 --explain");
  EXPECT_NE(explained.out.find("Plant is tested against the mean square of Leaf"),
            std::string::npos)
      << explained.out;
  EXPECT_NE(RunTool("nested --outputs 4").out.find(reml), std::string::npos);
}

TEST(StatmodNested, ExplainPrintsEachOutputsExplanationAfterIt) {
  ToolRun run = RunTool("nested --outputs 1,2 --explain");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::size_t report = run.out.find("Price among 2 nested factors");
  const std::size_t table = run.out.find("standard deviation of Price at each level");
  ASSERT_NE(report, std::string::npos) << run.out;
  ASSERT_NE(table, std::string::npos) << run.out;
  EXPECT_LT(report, table);
  ToolRun plain = RunTool("nested --outputs 1,2");
  EXPECT_EQ(plain.out.find("nested factors and the residual"), std::string::npos);
}

}  // namespace
