// The guarded wrappers and the domain error record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "stats/math_domain_error.h"
#include "stats/safe_math.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();

struct WrapperCase {
  const char* call;
  std::function<double()> evaluate;
  double expected;      // NaN: the result must be a NaN
  const char* reports;  // the routine named by the domain error, or nullptr for none
};

class SafeMathTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetMathDomainErrors(); }
  void TearDown() override {
    SetMathDomainErrorHandler(nullptr);
    ResetMathDomainErrors();
  }
};

TEST_F(SafeMathTest, EachWrapperTestsItsDomainInOrder) {
  const std::vector<WrapperCase> cases = {
      {"SafePow(-8, 1/3)", [] { return SafePow(-8.0, 1.0 / 3.0); }, 0.0, "SafePow"},
      {"SafePow(-2, 3)", [] { return SafePow(-2.0, 3.0); }, -8.0, nullptr},
      {"SafePow(-2, -2)", [] { return SafePow(-2.0, -2.0); }, 0.25, nullptr},
      // integral, but not a 32-bit integer: the round trip through int32 fails
      {"SafePow(-1, 2^31)", [] { return SafePow(-1.0, 2147483648.0); }, 0.0, "SafePow"},
      {"SafePow(-1, -2^31)", [] { return SafePow(-1.0, -2147483648.0); }, 1.0, nullptr},
      {"SafePow(0, -1)", [] { return SafePow(0.0, -1.0); }, HUGE_VAL, nullptr},
      {"SafePow(NaN, 2)", [] { return SafePow(kNan, 2.0); }, kNan, nullptr},
      {"SafePow(-2, NaN)", [] { return SafePow(-2.0, kNan); }, 0.0, "SafePow"},
      {"SafeSqrt(-1)", [] { return SafeSqrt(-1.0); }, 0.0, "SafeSqrt"},
      {"SafeSqrt(-0)", [] { return SafeSqrt(-0.0); }, 0.0, nullptr},
      {"SafeSqrt(NaN)", [] { return SafeSqrt(kNan); }, kNan, nullptr},
      {"SafeExp(-709)", [] { return SafeExp(-709.0); }, 0.0, nullptr},
      {"SafeExp(-708)", [] { return SafeExp(-708.0); }, std::exp(-708.0), nullptr},
      {"SafeExp(709)", [] { return SafeExp(709.0); }, std::exp(709.0), nullptr},
      {"SafeExp(710)", [] { return SafeExp(710.0); }, 0.0, "SafeExp"},
      {"SafeExp(-inf)", [] { return SafeExp(-HUGE_VAL); }, 0.0, nullptr},
      {"SafeExp(inf)", [] { return SafeExp(HUGE_VAL); }, 0.0, "SafeExp"},
      {"SafeExp(NaN)", [] { return SafeExp(kNan); }, 0.0, nullptr},
      {"SafeLog(0)", [] { return SafeLog(0.0); }, 0.0, "SafeLog"},
      {"SafeLog(-0)", [] { return SafeLog(-0.0); }, 0.0, "SafeLog"},
      {"SafeLog(-1)", [] { return SafeLog(-1.0); }, 0.0, "SafeLog"},
      {"SafeLog(e)", [] { return SafeLog(std::exp(1.0)); }, 1.0, nullptr},
      {"SafeLog(NaN)", [] { return SafeLog(kNan); }, kNan, nullptr},
      {"SafeLog10(0)", [] { return SafeLog10(0.0); }, 0.0, "SafeLog10"},
      {"SafeLog10(1000)", [] { return SafeLog10(1000.0); }, 3.0, nullptr},
      {"SafeLog10(NaN)", [] { return SafeLog10(kNan); }, kNan, nullptr},
      {"SafeDivide(1, 0)", [] { return SafeDivide(1.0, 0.0); }, 0.0, "SafeDivide"},
      {"SafeDivide(1, -0)", [] { return SafeDivide(1.0, -0.0); }, 0.0, "SafeDivide"},
      {"SafeDivide(1, 4)", [] { return SafeDivide(1.0, 4.0); }, 0.25, nullptr},
      {"SafeDivide(1, NaN)", [] { return SafeDivide(1.0, kNan); }, kNan, nullptr},
  };
  for (const WrapperCase& c : cases) {
    ResetMathDomainErrors();
    const double got = c.evaluate();
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(got)) << c.call << " = " << got;
    } else {
      EXPECT_EQ(got, c.expected) << c.call;
    }
    if (c.reports == nullptr) {
      EXPECT_EQ(MathDomainErrorCount(), 0u) << c.call << " reported " << LastMathDomainError();
    } else {
      EXPECT_EQ(MathDomainErrorCount(), 1u) << c.call;
      EXPECT_STREQ(LastMathDomainError(), c.reports) << c.call;
    }
  }
}

std::vector<std::string>* handled = nullptr;
void RecordHandled(const char* routine) {
  handled->push_back(routine);
}

TEST_F(SafeMathTest, DomainErrorsAreCountedNamedAndHandedToTheHandler) {
  std::vector<std::string> seen;
  handled = &seen;
  EXPECT_EQ(SetMathDomainErrorHandler(RecordHandled), nullptr);
  EXPECT_EQ(SafeLog(-1.0), 0.0);
  EXPECT_EQ(SafeSqrt(-1.0), 0.0);
  EXPECT_EQ(MathDomainErrorCount(), 2u);
  EXPECT_STREQ(LastMathDomainError(), "SafeSqrt");
  EXPECT_EQ(seen, (std::vector<std::string>{"SafeLog", "SafeSqrt"}));

  EXPECT_EQ(SetMathDomainErrorHandler(nullptr), RecordHandled);
  SafeDivide(1.0, 0.0);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(MathDomainErrorCount(), 3u);

  ResetMathDomainErrors();
  EXPECT_EQ(MathDomainErrorCount(), 0u);
  EXPECT_STREQ(LastMathDomainError(), "");
  handled = nullptr;
}

// Each reporting thread counts its own reports in the handler, which runs on that thread; every
// report is counted once in the shared record, and the last name is one of the reporters'.
thread_local unsigned long reportsOnThisThread = 0;
void CountOnThisThread(const char*) {
  ++reportsOnThisThread;
}

TEST_F(SafeMathTest, ReportsFromManyThreadsAreAllCountedAndHandledOnTheirThreads) {
  constexpr int kThreads = 8;
  constexpr unsigned long kReportsEach = 20000;
  SetMathDomainErrorHandler(CountOnThisThread);
  std::vector<unsigned long> handledBy(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &handledBy] {
      for (unsigned long i = 0; i < kReportsEach; ++i) t % 2 == 0 ? SafeLog(-1.0) : SafeSqrt(-1.0);
      handledBy[static_cast<std::size_t>(t)] = reportsOnThisThread;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(MathDomainErrorCount(), kThreads * kReportsEach);
  EXPECT_EQ(handledBy, std::vector<unsigned long>(kThreads, kReportsEach));
  const std::string last = LastMathDomainError();
  EXPECT_TRUE(last == "SafeLog" || last == "SafeSqrt") << last;
}

}  // namespace
