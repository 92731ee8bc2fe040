// statmod eval end to end: the built statmod binary (its path comes from CMake as STATMOD_BINARY).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs statmod with `arguments` (shell words) and `input` on standard input.
Outcome Statmod(const std::string& arguments, const std::string& input = "") {
  // Files of their own per test and process: CTest runs the tests side by side.
  const std::string base = ::testing::TempDir() + "statmod_eval_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           std::to_string(getpid());
  std::ofstream(base + ".in") << input;
  const std::string command = std::string("'") + STATMOD_BINARY + "' " + arguments + " < '" + base +
                              ".in' > '" + base + ".out' 2> '" + base + ".err'";
  const int status = std::system(command.c_str());
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(base + ".out"),
                  Slurp(base + ".err")};
  for (const char* suffix : {".in", ".out", ".err"}) std::remove((base + suffix).c_str());
  return outcome;
}

TEST(EvalCliTest, OneFunctionFromTheCommandLine) {
  const Outcome run = Statmod("eval NormalCdf -1.5");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0.066807228720270825\n");
  EXPECT_EQ(Statmod("eval FamilyRange 3 10 2 0").out, "0 20\n");
}

TEST(EvalCliTest, UsageErrorsExitWithStatusTwo) {
  for (const char* arguments : {"eval Nope 1", "eval NormalCdf", "eval NormalCdf x"}) {
    const Outcome run = Statmod(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_NE(run.err.find("statmod eval: "), std::string::npos) << arguments;
  }
}

TEST(EvalCliTest, BatchFromStandardInput) {
  const Outcome run = Statmod("eval", "NormalQuantile 0.975\nNormalCdf 0 0\nChiSquareCdf 0 3\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "1.9599639986264121\nerror: NormalCdf takes 1 argument (x), got more\n0\n");
  EXPECT_EQ(run.err, "statmod eval: line 2: NormalCdf takes 1 argument (x), got more\n");
  const Outcome list = Statmod("eval --list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("FamilyQuantile CODE p0 p1 p2 p\n"), std::string::npos);
}

}  // namespace
