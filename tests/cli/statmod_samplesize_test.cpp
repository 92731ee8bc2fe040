// statmod samplesize end to end: the built tool answering both dialogs from its options, the
// report's Options recomputing, the JSON document and the power chart.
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

ToolRun RunSampleSize(const std::string& arguments) {
  return RunCommand(std::string(STATMOD_BINARY) + " samplesize " + arguments);
}

TEST(StatmodSampleSize, WorkedCaseReport) {
  const ToolRun run = RunSampleSize("--kind mean --goal absolute --sd 1 --precision 0.5");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("The sample size needed is 18."), std::string::npos) << run.out;
}

TEST(StatmodSampleSize, JsonWithInputsMethodExactFiguresAndThePowerCurve) {
  const std::string dir = ::testing::TempDir() + "statmod_ss_charts";
  std::filesystem::create_directories(dir);
  const ToolRun run = RunSampleSize(
      "--kind proportion --goal power --proportion 0.3 --difference 0.1 --power 80 "
      "--outputs 1,8 --json --charts " +
      dir);
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["module"], "samplesize");
  EXPECT_EQ(doc["status"], 0);
  EXPECT_EQ(doc["inputs"], nlohmann::json::parse(R"({"kind": "proportion", "goal": "power",
      "sides": "two", "proportion": 0.3, "confidencePercent": 95.0, "difference": 0.1,
      "powerPercent": 80.0})"));
  EXPECT_EQ(doc["method"], "the arcsine transformation, a normal approximation");
  EXPECT_EQ(doc["sampleSize"], 178);
  EXPECT_DOUBLE_EQ(doc["alternative"].get<double>(), 0.4);
  // R: the exact binomial test with equal tails (reference/sample_size_table.inc).
  EXPECT_NEAR(doc["powerAtSize"].get<double>(), 0.76314506517, 1e-4);
  EXPECT_EQ(doc["exactSize"], 194);
  EXPECT_EQ(doc["exactSizeStaysAbove"], true);
  EXPECT_EQ(doc["exactTest"], "exact binomial test, equal tails");
  EXPECT_TRUE(doc["exactInterval"].is_null());
  EXPECT_TRUE(doc["achievedPrecision"].is_null());
  EXPECT_EQ(doc["smallExpectationWarning"], 0);
  ASSERT_EQ(doc["power"].size(), 51u);
  for (const auto& point : doc["power"]) {
    EXPECT_GE(point[0].get<double>(), 0.0);
    EXPECT_LE(point[0].get<double>(), 1.0);
    EXPECT_GE(point[1].get<double>(), 0.0);
    EXPECT_LE(point[1].get<double>(), 1.0);
  }
  EXPECT_GT(doc["power"][50][0].get<double>(), 0.4) << "the curve takes in the alternative";
  EXPECT_TRUE(std::filesystem::exists(dir + "/samplesize-8.svg"));
}

// A given size: the half-width it achieves for every kind (the standard deviation's chi-square
// interval among them) and, with --difference, the exact power at that size.
TEST(StatmodSampleSize, GivenSizeHalfWidthAndPower) {
  const ToolRun poisson = RunSampleSize(
      "--kind poisson --goal given --poisson-mean 0.1 --size 20 --sides upper --json");
  ASSERT_EQ(poisson.status, 0) << poisson.err;
  nlohmann::json doc = nlohmann::json::parse(poisson.out);
  EXPECT_EQ(doc["sampleSize"], 20);
  EXPECT_NEAR(doc["achievedPrecision"].get<double>(), 1.6448536 / std::sqrt(20.0) * std::sqrt(0.1),
              1e-6);
  EXPECT_EQ(doc["smallExpectationWarning"], 1);
  EXPECT_TRUE(doc["powerAtSize"].is_null()) << "no --difference, no power";

  const ToolRun sd = RunSampleSize("--kind sd --goal given --sd 10 --size 30 --json");
  ASSERT_EQ(sd.status, 0) << sd.err;
  doc = nlohmann::json::parse(sd.out);
  // R: 10 * sqrt(29 / qchisq(c(0.975, 0.025), 29)).
  EXPECT_NEAR(doc["exactInterval"]["lower"].get<double>(), 7.964069, 1e-5);
  EXPECT_NEAR(doc["exactInterval"]["upper"].get<double>(), 13.443152, 1e-5);
  EXPECT_NEAR(doc["achievedPrecision"].get<double>(), 3.443152, 1e-5);

  const ToolRun mean =
      RunSampleSize("--kind mean --goal given --mean 100 --sd 10 --size 30 --difference 5 --json");
  ASSERT_EQ(mean.status, 0) << mean.err;
  doc = nlohmann::json::parse(mean.out);
  // R: power.t.test(n = 30, delta = 5, sd = 10, type = "one.sample", strict = TRUE)$power.
  EXPECT_NEAR(doc["powerAtSize"].get<double>(), 0.7539647157, 1e-4);
  const ToolRun text =
      RunSampleSize("--kind mean --goal given --mean 100 --sd 10 --size 30 --difference 5");
  EXPECT_NE(text.out.find("against the alternative 105 (above; the two-sided test is sized for "
                          "this alternative): 0.7540"),
            std::string::npos)
      << text.out;
}

// The side chooses the direction, and the report states the alternative it used.
TEST(StatmodSampleSize, TheSideChoosesTheAlternative) {
  const std::string design =
      "--kind proportion --goal power --proportion 0.8 --difference 0.1 "
      "--power 90 --sides ";
  const ToolRun lower = RunSampleSize(design + "lower");
  EXPECT_NE(lower.out.find("alternative proportion 0.7 (below)"), std::string::npos) << lower.out;
  EXPECT_NE(lower.out.find("The sample size needed is 160."), std::string::npos) << lower.out;
  const ToolRun upper = RunSampleSize(design + "upper");
  EXPECT_NE(upper.out.find("alternative proportion 0.9 (above)"), std::string::npos) << upper.out;
  EXPECT_NE(upper.out.find("The sample size needed is 107."), std::string::npos) << upper.out;
}

// Refusals: values at or below 0 by their dialog checks, percent given as a fraction, options
// missing or not used by the kind and goal (usage errors, exit 2); sizes too small or beyond
// the count as a status (exit 1, the message in the JSON).
TEST(StatmodSampleSize, RefusalsAndTheirExitStatus) {
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  const std::string mean = "--kind mean --sd 10 --mean 100 ";
  const Case cases[] = {
      {mean + "--goal power --power 80 --difference -5 --sides lower", 2,
       "statmod: --difference: enter a distance above 0, up to 99999999.99 (got -5)"},
      {mean + "--goal power --power 80 --difference 0", 2, "--difference: enter a distance"},
      {"--kind sd --sd 1 --goal power --power 80 --difference 0", 2, "(got 0)"},
      {"--kind proportion --proportion 0.5 --goal power --power 80 --difference 0", 2,
       "--difference: enter a distance above 0"},
      {"--kind poisson --poisson-mean 1 --goal power --power 80 --difference 0", 2,
       "--difference: enter a distance above 0"},
      {"--kind proportion --proportion 0.5 --goal power --power 80 --difference 0.6", 2,
       "up to 0.4999999999 (got 0.6)"},
      {mean + "--goal absolute --precision 0", 2,
       "statmod: --precision: enter a half-width above 0 (got 0)"},
      {"--kind sd --sd 1 --goal absolute --precision 0", 2, "--precision: enter a half-width"},
      {"--kind poisson --poisson-mean 1 --goal relative --relative-precision 0", 2,
       "--relative-precision: enter a half-width above 0 (got 0)"},
      {"--kind proportion --goal absolute --proportion 1 --precision 0.1", 2,
       "statmod: --proportion: enter a value from 1e-10 to 0.9999999999 (got 1)"},
      {mean + "--goal given --size 3.5", 2, "statmod: --size: enter a whole number (got 3.5)"},
      {mean + "--goal absolute --precision 1 --confidence 0.95", 2,
       "--confidence 0.95: give percent, e.g. 95"},
      {mean + "--goal power --difference 1 --power 0.8", 2, "--power 0.8: give percent, e.g. 80"},
      {mean + "--goal absolute --precision 1 --confidence 100", 2,
       "statmod: --confidence: enter a value from 0.0001 to 99.9999 (got 100)"},
      {"--kind mean --goal power --power 80 --difference 1", 2,
       "--kind mean --goal power needs --sd"},
      {mean + "--goal power --power 80", 2, "needs --difference"},
      {"--kind proportion --goal absolute --precision 0.1", 2, "needs --proportion"},
      {mean + "--goal absolute --precision 1 --difference 3", 2,
       "--difference is not used by --kind mean --goal absolute"},
      {mean + "--goal absolute --precision 1 --proportion 0.3", 2, "--proportion is not used"},
      {mean + "--goal given --size 30 --power 80", 2, "--power is not used"},
      {"--kind mean --goal relative --sd 1 --relative-precision 5", 2, "needs --mean"},
      {"--kind mean --goal relative --sd 1 --mean 0 --relative-precision 5", 2,
       "--mean other than 0"},
      {mean + "--goal given --size 1", 1, "too small"},
      {"--kind sd --sd 1 --goal power --power 80 --difference 1e-20", 1, "2147483647"},
      {mean + "--goal absolute --confidence 99.9999 --precision 1e-10", 1, "2147483647"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunSampleSize(c.arguments + " --json");
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    if (c.status == 1) {
      const nlohmann::json doc = nlohmann::json::parse(run.out);
      EXPECT_NE(doc["status"], 0);
      EXPECT_TRUE(doc["sampleSize"].is_null()) << "the missing size is never printed";
      EXPECT_NE(doc["message"].get<std::string>().find(c.message), std::string::npos);
    }
  }
}

TEST(StatmodSampleSize, HelpNamesTheMethodsAndTheirAccuracy) {
  const ToolRun run = RunSampleSize("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* text : {"arcsine", "noncentral t", "saw-tooth", "Clopper-Pearson",
                           "power.t.test(strict = TRUE)", "1e-4"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
