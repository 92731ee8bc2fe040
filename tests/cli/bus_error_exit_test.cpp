// A file shortened while the tool reads its mapping raises SIGBUS: the tool says so and exits
// with the usage status instead of ending without a word.
#include <gtest/gtest.h>

#include <csignal>

#include "cli/bus_error_exit.h"

namespace {

#if defined(__unix__)
TEST(ShortenedInputDeathTest, BusErrorEndsWithAMessageAndStatusTwo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        statmod_cli::ExitOnShortenedInput();
        std::raise(SIGBUS);
      },
      ::testing::ExitedWithCode(2), "shortened by another program while it was being read");
}
#endif

}  // namespace
