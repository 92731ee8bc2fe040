// statmod nested --method reml end to end, and the raw moment estimates beside the reported ones.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>

#include "support/tool_run.h"

namespace {

using testing_support::RunCommand;
using testing_support::TestFile;
using testing_support::ToolRun;

ToolRun RunTool(const std::string& arguments) {
  return testing_support::RunStatmod(arguments);
}

std::string WriteFile(const std::string& name, const std::string& text) {
  return testing_support::WriteTestFile(name, text);
}

// Balanced, with the A means closer together than the B means allow: the moment estimate of A
// is -10.6667. lme4::lmer(Y ~ 1 + (1 | A/B), REML = TRUE) gives A 0, B 12.55, residual 0.5 and
// logLik -22.8778165271793.
const char* kNegativeCsv =
    "Y,A,B\n1,1,u\n2,1,u\n9,1,v\n10,1,v\n2,2,u\n1,2,u\n10,2,v\n9,2,v\n5,3,u\n6,3,u\n6,3,v\n5,3,v\n";

TEST(StatmodNestedReml, NegativeMomentEstimateIsReportedAndRemlIsOnlyAskedFor) {
  const std::string path = WriteFile("negative.csv", kNegativeCsv);
  const std::string options = " --response Y --factors A,B";

  ToolRun moment = RunTool("nested " + path + options + " --json");
  ASSERT_EQ(moment.status, 0) << moment.err;
  const nlohmann::json plain = nlohmann::json::parse(moment.out);
  EXPECT_FALSE(plain.contains("reml"));
  const nlohmann::json& sources = plain["sources"];
  EXPECT_EQ(sources[0]["component"], 0.0);
  EXPECT_NEAR(sources[0]["rawComponent"].get<double>(), -32.0 / 3.0, 1e-12);
  for (int s : {1, 2}) EXPECT_EQ(sources[s]["rawComponent"], sources[s]["component"]);

  ToolRun text = RunTool("nested " + path + options);
  EXPECT_NE(text.out.find("\nNote: the moment estimate of the A component is -10.6667; reported "
                          "as 0.\n"),
            std::string::npos)
      << text.out;
  EXPECT_EQ(text.out.find("REML"), std::string::npos);

  ToolRun reml = RunTool("nested " + path + options + " --method reml --json");
  ASSERT_EQ(reml.status, 0) << reml.err;
  const nlohmann::json document = nlohmann::json::parse(reml.out);
  EXPECT_EQ(document["sources"], sources);  // the moment estimates stay the report's
  const nlohmann::json& r = document["reml"];
  EXPECT_EQ(r["converged"], true);
  EXPECT_EQ(r["tolerance"], 1e-10);
  EXPECT_TRUE(r["message"].is_null());
  EXPECT_NEAR(r["logLik"].get<double>(), -22.8778165271793, 1e-9);
  const struct {
    const char* name;
    double estimate;
  } expected[] = {{"A", 0.0}, {"B", 12.55}, {"Residual", 0.5}};
  ASSERT_EQ(r["components"].size(), 3u) << r;
  for (std::size_t s = 0; s < 3; ++s) {
    const nlohmann::json& c = r["components"][s];
    EXPECT_EQ(c["name"], expected[s].name);
    EXPECT_NEAR(c["estimate"].get<double>(), expected[s].estimate, 1e-9);
    EXPECT_EQ(c["se"].is_null(), s == 0) << c;
    EXPECT_EQ(c["note"].is_null(), s != 0) << c;
  }

  ToolRun remlText = RunTool("nested " + path + options + " --method reml");
  EXPECT_NE(remlText.out.find("\nREML estimates of the variance components\nConverged in "),
            std::string::npos)
      << remlText.out;
  EXPECT_NE(remlText.out.find("\nB                 12.55 "), std::string::npos) << remlText.out;
}

TEST(StatmodNestedReml, DesignsWithoutEstimatesSayWhyAndBadMethodsAreRefused) {
  struct Case {
    const char* csv;
    const char* factors;
    const char* message;
  };
  const Case cases[] = {
      {"Y,A\n3,1\n4,2\n9,3\n", "A",
       "every innermost level holds one case: the innermost component cannot be told apart from "
       "the residual"},
      {"Y,A,B\n3,1,u\n4,1,u\n9,2,u\n8,2,u\n1,3,u\n2,3,u\n", "A,B",
       "B has no degrees of freedom (each level of A holds one level of it): its component cannot "
       "be told apart from the next"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string path = WriteFile("gap.csv", c.csv);
    const std::string arguments =
        "nested " + path + " --response Y --factors " + c.factors + " --method reml";
    ToolRun json = RunTool(arguments + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json r = nlohmann::json::parse(json.out)["reml"];
    EXPECT_EQ(r["message"], c.message);
    EXPECT_TRUE(r["components"].empty());
    EXPECT_TRUE(r["logLik"].is_null());
    ToolRun text = RunTool(arguments);
    EXPECT_NE(text.out.find("\nNone: " + std::string(c.message) + ".\n"), std::string::npos)
        << text.out;
  }
  EXPECT_EQ(RunTool("nested --method anova").status, 2);
}

// One case per innermost level (stores within cities within states): the innermost factor's
// source is the residual. lme4::lmer(Price ~ 1 + (1 | State/City), REML = TRUE) with bobyqa at
// rhoend 1e-12 gives State 28.56633502, City 67.18136015, residual 30.87020573 and logLik
// -255.996167091.
TEST(StatmodNestedReml, InnermostFactorOfSingleCasesIsTheResidual) {
  ToolRun run = RunTool(std::string("nested ") + STATMODS_NESTED_CASES_DIR +
                        "/amd_ex30_3_coffee.csv --response Price --factors State,City,Store "
                        "--method reml --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json reml = nlohmann::json::parse(run.out)["reml"];
  ASSERT_TRUE(reml["message"].is_null()) << reml["message"];
  EXPECT_TRUE(reml["innermostIsResidual"].get<bool>());
  const double expected[] = {28.56633502, 67.18136015, 30.87020573};
  ASSERT_EQ(reml["components"].size(), 3u);
  for (int s = 0; s < 3; ++s) {
    EXPECT_NEAR(reml["components"][s]["estimate"].get<double>(), expected[s], 1e-6 * expected[s]);
  }
  EXPECT_EQ(reml["components"][2]["name"], "Store");
  EXPECT_NEAR(reml["logLik"].get<double>(), -255.996167091, 1e-8);
}

}  // namespace
