// statmod eval's line parser and batch form, driven through the statmod_eval library.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "cli/command.h"
#include "cli/eval/eval_command.h"
#include "cli/eval/eval_line.h"
#include "stats/distributions.h"

namespace {

using statmod_cli::EvalLine;

std::string Text(double value) {
  char buffer[32];
  auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 17);
  return std::string(buffer, result.ptr);
}

std::string Eval(const std::string& line, bool* ok = nullptr) {
  std::string out;
  std::string error;
  const bool result = EvalLine(line, &out, &error);
  if (ok != nullptr) *ok = result;
  return out;
}

TEST(EvalLineTest, CallsTheRoutineWithItsArgumentsInOrder) {
  std::vector<double> row = {10.0, 2.0, 0.0, 0.0};
  PrepareFamilyParameters(kFamilyNormal, row.data(), 1);
  struct Case {
    const char* line;
    std::string expected;
  };
  const Case cases[] = {
      {"NormalCdf -1.5", Text(NormalCdf(-1.5))},
      {"  NormalCdf\t+0.25  \r", Text(NormalCdf(0.25))},
      {"NormalQuantile 0.975", "1.9599639986264121"},  // 17 significant digits
      {"NormalCdfScaled 13 10 2", Text(NormalCdf(1.5))},
      {"IncompleteBeta 0.3 2 5", Text(IncompleteBeta(0.3, 2.0, 5.0))},
      {"StudentTQuantile 0.975 10", Text(StudentTQuantile(0.975, 10.0))},
      {"NoncentralFCdf 2 3 20 1.118", Text(NoncentralFCdf(2.0, 3.0, 20.0, 1.118))},
      {"StudentizedRangeCdf 10 3 3.877", Text(StudentizedRangeCdf(10, 3, 3.877, 0.45))},
      {"StudentizedRangeCdf 10 3 3.877 0.9", Text(StudentizedRangeCdf(10, 3, 3.877, 0.9))},
      // The family routines prepare the row CODE P0 P1 P2 first.
      {"FamilyCdf 3 10 2 0 12", Text(FamilyCdf(kFamilyNormal, 0, row.data(), 12.0))},
      {"FamilyQuantile 5 4.5 0 0 0.5", "4"},
      {"FamilyRange 20 -1 3 0", "-1 3"},  // lower, then upper
      // a family by its name stands for its code; the survival function is its own tail
      {"FamilyCdf normal 10 2 0 12", Text(FamilyCdf(kFamilyNormal, 0, row.data(), 12.0))},
      {"FamilySurvival NORMAL 0 1 0 8", "6.2209605742717849e-16"},
      {"FamilySurvival chisq 5 0 0 100", Text(ChiSquareUpperTail(100.0, 5.0))},
      {"NormalUpperTail 8", "6.2209605742717849e-16"},
      {"NormalCdf 1e400", "1"},  // beyond double precision: infinity
      {"NormalCdf -inf", "0"},
      {"   ", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    bool ok = false;
    EXPECT_EQ(Eval(c.line, &ok), c.expected) << c.line;
    EXPECT_TRUE(ok) << c.line;
  }
}

TEST(EvalLineTest, ErrorsNameWhatIsWrong) {
  struct Case {
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"Normalcdf 1", "error: unknown function 'Normalcdf' (statmod eval --list shows them)"},
      {"NormalCdf", "error: NormalCdf takes 1 argument (x), got 0"},
      {"NormalCdf 1 2", "error: NormalCdf takes 1 argument (x), got more"},
      {"StudentizedRangeCdf 1 2",
       "error: StudentizedRangeCdf takes 3 or 4 arguments (nu r q "
       "[step]), got 2"},
      {"NormalCdf 1.5x", "error: '1.5x' is not a number"},
      {"NormalCdf --1", "error: '--1' is not a number"},
      {"NormalCdf +-1", "error: '+-1' is not a number"},
      {"FamilyCdf 2.5 1 1 1 1", "error: the family code must be a whole number, got 2.5"},
      {"FamilyCdf 1e10 1 1 1 1", "error: the family code must be a whole number, got 10000000000"},
      {"FamilyRange 30 1 1 1",
       "error: FamilyRange: CODE = 30 is outside its domain (CODE a family code 0..21 or its name "
       "(--list gives them))"},
      {"FamilyCdf bogus 0 1 0 1",
       "error: 'bogus' is not a number nor a family's name (statmod eval --list gives them)"},
      {"NormalCdf nan", "error: NormalCdf: x = nan is outside its domain (x not NaN)"},
  };
  for (const Case& c : cases) {
    bool ok = true;
    EXPECT_EQ(Eval(c.line, &ok), c.expected) << c.line;
    EXPECT_FALSE(ok) << c.line;
  }
}

// Writes `text` to a temporary file, rewound for reading.
std::FILE* InputOf(const std::string& text) {
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  return file;
}

std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
    text.append(buffer, n);
  return text;
}

TEST(EvalBatchTest, OneLineOutPerLineInAndErrorsDoNotStopTheRun) {
  std::FILE* input = InputOf("NormalCdf 0\nBad 1\n\nStudentTCdf 0 4\r\nNormalCdf 1");
  std::FILE* output = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  EXPECT_EQ(statmod_cli::RunEvalLines(input, output, errors), statmod_cli::kExitUsage);
  EXPECT_EQ(Contents(output),
            "0.5\nerror: unknown function 'Bad' (statmod eval --list shows "
            "them)\n\n0.5\n" +
                Text(NormalCdf(1.0)) + "\n");
  EXPECT_EQ(Contents(errors),
            "statmod eval: line 2: unknown function 'Bad' (statmod eval --list shows them)\n");
  for (std::FILE* file : {input, output, errors}) std::fclose(file);
}

TEST(EvalBatchTest, LongInputsCrossTheReadBlocks) {
  // Lines that straddle the 64 KiB blocks of the reader come out whole and in order.
  std::string text;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const double x = -4.0 + i * 0.0004;
    text += "NormalCdf " + Text(x) + "\n";
    expected += Text(NormalCdf(x)) + "\n";
  }
  std::FILE* input = InputOf(text);
  std::FILE* output = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  EXPECT_EQ(statmod_cli::RunEvalLines(input, output, errors), statmod_cli::kExitValid);
  EXPECT_EQ(Contents(output), expected);
  EXPECT_EQ(Contents(errors), "");
  for (std::FILE* file : {input, output, errors}) std::fclose(file);
}

}  // namespace
