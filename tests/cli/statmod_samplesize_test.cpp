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

TEST(StatmodSampleSize, JsonWithThePowerCurveAndTheChartFile) {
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
  EXPECT_EQ(doc["sampleSize"], 178);
  EXPECT_TRUE(doc["achievedPrecision"].is_null());
  EXPECT_EQ(doc["smallExpectationWarning"], 0);
  ASSERT_EQ(doc["power"].size(), 51u);
  for (const auto& point : doc["power"]) {
    EXPECT_GE(point[0].get<double>(), 0.0);
    EXPECT_LE(point[0].get<double>(), 1.0);
    EXPECT_GE(point[1].get<double>(), 0.0);
    EXPECT_LE(point[1].get<double>(), 1.0);
  }
  EXPECT_TRUE(std::filesystem::exists(dir + "/samplesize-8.svg"));
}

TEST(StatmodSampleSize, GivenSizeAchievedPrecisionAndSmallExpectation) {
  const ToolRun run = RunSampleSize(
      "--kind poisson --goal given --poisson-mean 0.1 --size 20 --sides upper --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["sampleSize"], 20);
  EXPECT_NEAR(doc["achievedPrecision"].get<double>(), 1.6448536 / std::sqrt(20.0) * std::sqrt(0.1),
              1e-6);
  EXPECT_EQ(doc["smallExpectationWarning"], 1);
}

TEST(StatmodSampleSize, ImpossibleOptionsPrintTheMissingSizeAndAChartSaysWhy) {
  const ToolRun run = RunSampleSize(
      "--kind mean --goal relative --mean 5 --relative-precision 0 --json --outputs 1,8 "
      "--charts " +
      ::testing::TempDir());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_TRUE(doc["sampleSize"].is_null()) << "the missing size is null, not its marker";
  EXPECT_EQ(doc["power"].size(), 0u) << "no curve for an impossible size";
  EXPECT_EQ(RunSampleSize("--kind mean --goal relative --relative-precision 5").status, 2)
      << "a zero mean offers no relative precision";
  const ToolRun text = RunSampleSize("--kind sd --goal power --difference 0");
  EXPECT_NE(text.out.find("The sample size needed is -32768."), std::string::npos) << text.out;
}

TEST(StatmodSampleSize, RefusedValuesAndSizesBeyondTheCount) {
  const ToolRun refused = RunSampleSize("--kind proportion --goal absolute --proportion 1");
  EXPECT_EQ(refused.status, 2);
  // A refusal names the option whose control refused, the range and the value given.
  EXPECT_EQ(refused.err,
            "statmod: --proportion: enter a value from 1e-10 to 0.9999999999 (got 1)\n");
  const ToolRun confidence = RunSampleSize("--kind mean --goal absolute --confidence 100");
  EXPECT_EQ(confidence.status, 2);
  EXPECT_EQ(confidence.err,
            "statmod: --confidence: enter a value from 0.0001 to 99.9999 (got 100)\n");
  const ToolRun size = RunSampleSize("--kind mean --goal given --size 3.5");
  EXPECT_EQ(size.status, 2);
  EXPECT_EQ(size.err, "statmod: --size: enter a whole number (got 3.5)\n");
  const ToolRun huge =
      RunSampleSize("--kind mean --goal absolute --confidence 99.9999 --precision 1e-10 --json");
  EXPECT_NE(huge.status, 0);
  const nlohmann::json doc = nlohmann::json::parse(huge.out);
  EXPECT_EQ(doc["status"], 9872);
  EXPECT_NE(doc["message"].get<std::string>().find("2147483647"), std::string::npos);
}

}  // namespace
