// statmod distribution end to end: options answering the dialogs, the text outputs, the JSON
// document, the charts and the exit status of a refused parameter.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "support/tool_run.h"

namespace {

using testing_support::RunCommand;
using testing_support::TestFile;
using testing_support::ToolRun;

ToolRun RunTool(const std::string& arguments) {
  return testing_support::RunStatmod(arguments);
}

TEST(StatmodDistribution, JsonOfTwoRowsAtChosenValuesAndPercents) {
  const ToolRun run = RunTool(
      "distribution --family binomial --row 0.3,12 --row 0.5,4 --at 3,4.5 --percents 50,90 "
      "--points 3 --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["module"], "distribution");
  EXPECT_EQ(json["status"], 0);
  EXPECT_TRUE(json["message"].is_null());
  // The outputs rendered, as the module's table of outputs names them.
  ASSERT_EQ(json["outputs"].size(), 4u);
  EXPECT_EQ(json["outputs"][3]["type"], 4);
  EXPECT_EQ(json["outputs"][3]["kind"], "text");
  EXPECT_EQ(json["outputs"][3]["name"], "table");
  EXPECT_EQ(json["family"]["index"], 1);
  EXPECT_EQ(json["family"]["name"], "binomial");
  ASSERT_EQ(json["rows"].size(), 2u);
  const nlohmann::json& row = json["rows"][0];
  EXPECT_EQ(row["parameters"], nlohmann::json::parse("[0.3, 12]"));
  EXPECT_NEAR(row["mean"].get<double>(), 3.6, 1e-12);
  EXPECT_EQ(row["range"], nlohmann::json::parse("[0, 12]"));
  EXPECT_NEAR(row["values"][0]["density"].get<double>(), 0.2397004255800, 1e-12);
  EXPECT_EQ(row["values"][1]["density"], 0.0) << "no probability between whole numbers";
  // Two computations of their own (the survival is not 1 - cdf), each within 1e-13 relative.
  EXPECT_NEAR(row["values"][0]["cdf"].get<double>() + row["values"][0]["survival"].get<double>(),
              1.0, 1e-13);
  EXPECT_EQ(row["quantiles"][0]["percent"], 50.0);
  EXPECT_EQ(row["quantiles"][0]["x"], 4.0);
  EXPECT_EQ(json["rows"][1]["quantiles"][1]["x"], 3.0);
  // Output 4's table: the whole numbers nearest to 3 points over the display range.
  EXPECT_EQ(json["rows"][1]["row"], 2);
  ASSERT_EQ(json["rows"][1]["table"].size(), 3u);
  EXPECT_EQ(json["rows"][1]["table"][1]["x"], 2.0);
  EXPECT_EQ(json["rows"][1]["table"][1]["density"], 0.375);
  EXPECT_EQ(json["rows"][1]["table"][2]["cdf"], 1.0);
}

TEST(StatmodDistribution, FarUpperTailsKeepTheirDigits) {
  struct Case {
    const char* arguments;
    double survival;  // R's value, from the expression beside it (options(digits = 17))
  };
  const Case cases[] = {
      // pnorm(8, lower.tail = FALSE)
      {"--family normal --row 0,1 --at 8", 6.2209605742717849e-16},
      // pchisq(100, df = 5, lower.tail = FALSE)
      {"--family chisq --row 5 --at 100", 5.28514836094324e-20},
      // ppois(40, lambda = 3, lower.tail = FALSE)
      {"--family poisson --row 3 --at 40", 5.8449988010962448e-32},
      // pbinom(90, size = 100, prob = 0.3, lower.tail = FALSE)
      {"--family binomial --row 0.3,100 --at 90", 2.0974011665231128e-37},
      // pgeom(200, prob = 0.2, lower.tail = FALSE)
      {"--family geometric --row 0.2 --at 200", 3.3196124551047809e-20},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(std::string("distribution --outputs 2 --json ") + c.arguments);
    ASSERT_EQ(run.status, 0) << c.arguments << ": " << run.err;
    const double survival =
        nlohmann::json::parse(run.out)["rows"][0]["values"][0]["survival"].get<double>();
    EXPECT_NEAR(survival / c.survival, 1.0, 1e-12) << c.arguments << ": " << survival;
  }
  // The text report prints the same tail, where 1 - P(X <= 8) had printed 6.6613381E-16.
  const ToolRun text = RunTool("distribution --family normal --row 0,1 --at 8 --outputs 2");
  EXPECT_NE(text.out.find("6.2209606E-16"), std::string::npos) << text.out;
}

TEST(StatmodDistribution, TextOutputsAndCharts) {
  const std::string dir = TestFile("charts");
  std::filesystem::create_directories(dir);
  const ToolRun run = RunTool(
      "distribution --family 18 --row 1 --row 5 --points 11 "
      "--outputs 1,4,8,9,10,11,12 --charts " +
      dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Probability distribution: Student t"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Mean                  undefined"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Table of 11 points"), std::string::npos) << run.out;
  for (int type = 8; type <= 12; ++type) {
    const std::string path = dir + "/distribution-" + std::to_string(type) + ".svg";
    std::ifstream svg(path);
    const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<polyline"), std::string::npos) << path;
  }
}

TEST(StatmodDistribution, RefusedParametersAndUsageErrors) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  // A refused field is named by its option, its row or place and the parameter.
  const Case cases[] = {
      {"--family Bernoulli --row 1",
       "--row 1, Probability: enter a value from 1e-10 to 0.9999999999 (got 1)"},
      {"--family binomial --row 12,0.3",
       "--row 1, Probability of success: enter a value from 1e-10 to 0.9999999999 (got 12)"},
      {"--family discrete-uniform --row 5,3",
       "--row 1, Highest value: enter a value from 5 to 99999999 (got 3)"},
      {"--family triangular --row 0,5,4",
       "--row 1, Highest value: enter a value from 5 to 99999999.99 (got 4)"},
      {"--family continuous-uniform --row 2,2",
       "--row 1, Highest value: enter a value above 2 (Lowest value) (got 2)"},
      {"--family normal --row 0,1 --row 0,-1",
       "--row 2, Standard deviation: enter a value from 1e-10 to 99999999.99 (got -1)"},
      {"--family binomial --row 0.5,x",
       "--row 1, Number of trials: enter a whole number from 1 to 1000000 (got x)"},
      {"--family chi-square --row 2.5",
       "--row 1, Degrees of freedom: enter a whole number from 1 to 99999999 (got 2.5)"},
      {"--family binomial --row 0.5,3 --row 0.5,",
       "--row 2, Number of trials: give every parameter of the row"},
      {"--family normal --row 0,1 --percents 0",
       "--percents, value 1: enter a value from 0.0001 to 99.9999 (got 0)"},
      {"--family normal --at 1,y", "--at, value 2: enter a number (got y)"},
      {"--family normal --points 1", "--points: enter a value from 2 to 100000 (got 1)"},
      {"--family normal --points -1", "--points: enter a value from 2 to 100000 (got -1)"},
      {"--family normal --row 0", "takes 2 parameters"},
      {"--family cauchy", "no family 'cauchy'; statmod distribution --list gives the families"},
      {"--family chisqure", "no family 'chisqure' (did you mean chi-square?)"},
      {"--family log_norml", "no family 'log_norml' (did you mean lognormal?)"},
      {"", "--family is required (statmod distribution --list gives the families)"},
      {"--list --row 0,1", "--list prints the families and computes nothing"},
      {"--list --family cauchy", "no family 'cauchy'"},
      {"--family normal --points 100001", "--points: enter a value from 2 to 100000 (got 100001)"},
      {"--family normal --explain", "--explain: statmod distribution has no explanations"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(std::string("distribution ") + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
  }
}

}  // namespace
