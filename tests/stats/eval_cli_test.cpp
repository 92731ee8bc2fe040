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

TEST(EvalCliTest, NoStandInIsPrintedAsAResult) {
  struct Line {
    const char* line;
    const char* message;  // in the error; nullptr: the line gives a value
  };
  const Line lines[] = {
      // Arguments outside the documented domains, at and past their edges.
      {"StudentTQuantile 1.5 10", "StudentTQuantile: p = 1.5 is outside its domain (0 < p < 1)"},
      {"StudentTQuantile 0.975 -3", "StudentTQuantile: df = -3"},
      {"StudentTQuantile 1 10", "p = 1 is outside"},
      {"NormalQuantile 0", "NormalQuantile: p = 0"},
      {"NormalCdf nan", "NormalCdf: x = nan"},
      {"NormalCdfScaled 1 0 0", "sd = 0"},
      {"FCdf 2 0 10", "FCdf: a = 0 is outside its domain (a > 0, finite)"},
      {"ChiSquareQuantile 0.5 0", "df = 0"},
      {"IncompleteBeta 0.5 1 0", "b = 0"},
      {"StudentizedRangeCdf 0 3 2", "StudentizedRangeCdf: nu = 0"},
      {"StudentizedRangeCdf 10 3 2 1", "step = 1"},
      {"StudentizedRangeQuantile 10 1 0.95", "r = 1"},
      {"NoncentralTCdf 1 3 2e5", "|delta| <= 1e5"},
      {"StudentizedRangeUpperTail 10 1e4 3", "2 <= r <= 1000"},
      {"FamilyCdf 99 1 1 0 1", "FamilyCdf: CODE = 99"},
      {"FamilyCdf bogus 1 1 0 1", "'bogus' is not a number nor a family's name"},
      {"FamilyQuantile 3 0 1 0 1.5", "p = 1.5"},
      // Markers: a pole, a density outside the support, the blank result, a refused row.
      {"Gamma 0", "Gamma: no value at x = 0 (the result is the marker -1.7976931348623157e+308)"},
      {"FamilyDensity 0 1 0 0 -1", "FamilyDensity: no value at"},
      {"FamilyQuantile 3 0 1 0 0", "the marker -32768"},
      {"FamilyCdf 3 0 -1 0 1", "FamilyCdf: the arguments are refused"},
      // Lines that must give their value, at the domains' inner edges too.
      {"StudentTQuantile 0.975 10", nullptr},
      {"FCdf 2 1 1", nullptr},
      // Domains wider than the published routines': df below 1, large b, nu below 1.
      {"FCdf 2 0.5 10", nullptr},
      {"IncompleteBeta 0.5 1 2e6", nullptr},
      {"StudentizedRangeCdf 0.5 3 2", nullptr},
      {"NoncentralTUpperTail 1e5 1e6 -1e5", nullptr},
      // A family by its name or another of its names, any case, blanks as hyphens.
      {"FamilySurvival normal 0 1 0 8", nullptr},
      {"FamilyCdf Chi-Square 5 0 0 3", nullptr},
      {"FamilyQuantile smallest-extreme-value 0 1 0 0.5", nullptr},
      {"StudentizedRangeCdf 1 2 3 0.9", nullptr},
      {"StudentizedRangeQuantile 20 3 0.95", nullptr},
      {"BetaQuantile 0 2 3", nullptr},
      {"NormalCdf -40", nullptr},
      {"Gamma -0.5", nullptr},
      {"FamilyCdf 3 0 1 0 1.5", nullptr},
  };
  std::string batch;
  for (const Line& line : lines) {
    const Outcome run = Statmod(std::string("eval ") + line.line);
    if (line.message == nullptr) {
      EXPECT_EQ(run.status, 0) << line.line << ": " << run.err;
      EXPECT_NE(run.out, "") << line.line;
    } else {
      EXPECT_EQ(run.status, 2) << line.line << ": " << run.out;
      EXPECT_EQ(run.out, "") << line.line;
      EXPECT_NE(run.err.find(line.message), std::string::npos) << line.line << ": " << run.err;
    }
    batch += std::string(line.line) + "\n";
  }
  // The batch refuses the same lines and goes on after each.
  const Outcome run = Statmod("eval", batch);
  EXPECT_EQ(run.status, 2);
  std::istringstream out(run.out);
  std::string result;
  for (const Line& line : lines) {
    ASSERT_TRUE(std::getline(out, result)) << line.line;
    EXPECT_EQ(result.rfind("error: ", 0) == 0, line.message != nullptr)
        << line.line << ": " << result;
  }
}

TEST(EvalCliTest, ListAndHelpGiveDomainsAccuracyAndTheRangeOrder) {
  const Outcome list = Statmod("eval --list");
  EXPECT_NE(list.out.find("StudentizedRangeQuantile nu r p\n    domain: nu > 0, finite, 2 <= r <= "
                          "1000, 0 < p < 1\n    accuracy: "),
            std::string::npos)
      << list.out;
  // the accuracy as claimed and as measured, from the generated table
  EXPECT_NE(list.out.find("NormalCdf x\n    domain: x not NaN\n    accuracy: absolute 7.5e-8"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("(measured: worst"), std::string::npos) << list.out;
  // the family codes, with their other names and parameters
  EXPECT_NE(list.out.find("  7 chi-square (also chisq, chi2, chi-squared): p0 = df\n"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("  19 triangular (also triangle): p0, p1, p2 = lowest, mode, highest\n"),
            std::string::npos)
      << list.out;
  const Outcome help = Statmod("eval --help");
  EXPECT_NE(help.out.find("StudentizedRangeQuantile 20 3 0.95 (nu r p"), std::string::npos)
      << help.out;
}

}  // namespace
