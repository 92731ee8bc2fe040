// Command-line mistakes as a person makes them: each is a usage error (exit status 2, nothing on
// standard output) whose message names the option and says what it takes, or what was meant.
#include <gtest/gtest.h>

#include <string>

#include "support/tool_run.h"

namespace {

using testing_support::RunStatmod;
using testing_support::ToolRun;

// Runs the tool with mistaken, abbreviated or oddly cased options and compares its streams with
// the text expected. Mistakes are held to the complete message, final newline included, so
// rewording one in the tool means changing its case here. The help test keeps the list of shared
// options in step with what each subcommand accepts, and the letter case test shows that a choice
// is brought to one spelling before it reaches the output. A suggestion depends on the subcommand:
// --thread leads to --threads under nested, but to nothing under samplesize, which refuses that
// option.
TEST(StatmodUsage, MistakesAreNamedWithWhatWasMeant) {
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"nested --respons Price", "statmod: unknown option --respons (did you mean --response?)\n"},
      {"nested --thread 2", "statmod: unknown option --thread (did you mean --threads?)\n"},
      {"nested --colour red", "statmod: unknown option --colour\n"},
      {"distribution --famly normal", "statmod: unknown option --famly (did you mean --family?)\n"},
      {"nested --response Pricee --factors State,City",
       "statmod: --response: no column named 'Pricee' in the worksheet; did you mean 'Price'? "
       "(its columns: State, City, Store, Price)\n"},
      {"nested --response Price --factors State,Cty",
       "statmod: --factors: no column named 'Cty' in the worksheet; did you mean 'City'? (its "
       "columns: State, City, Store, Price)\n"},
      {"nested --response Price --factors State,Shop",
       "statmod: --factors: no column named 'Shop' in the worksheet (its columns: State, City, "
       "Store, Price)\n"},
      {"nested --means-factor supplier",
       "statmod: --means-factor: give a factor's index, a whole number 0 or more (got "
       "'supplier')\n"},
      {"nested --threads 0",
       "statmod: --threads: give a count of threads, a whole number from 1 to 1024 (got '0')\n"},
      {"nested --level x", "statmod: --level: give a number (got 'x')\n"},
      {"distribution --family normal --points x",
       "statmod: --points: give a whole number (got 'x')\n"},
      {"nested --response ''",
       "statmod: --response: the value is empty; give a value or leave the option out\n"},
      {"nested --level ''",
       "statmod: --level: the value is empty; give a number or leave the option out\n"},
      {"samplesize --kind mean --goal absolute --sd 1 --precision 0.1 --explain",
       "statmod: --explain: statmod samplesize has no explanations of its outputs\n"},
      {"distribution --family normal --explain",
       "statmod: --explain: statmod distribution has no explanations of its outputs\n"},
      {"samplesize --kind mean --goal absolute --sd 1 --precision 0.1 --threads 2",
       "statmod: --threads: statmod samplesize computes from its options alone, on one thread\n"},
      {"distribution --family normal --threads 2",
       "statmod: --threads: statmod distribution computes from its options alone, on one "
       "thread\n"},
      {"samplesize --kind mean --goal absolute --sd 1 --precision 0.1 --thread 2",
       "statmod: unknown option --thread\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunStatmod(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    // Equality, not a search, so an extra warning or a usage text printed after the message would
    // fail the case.
    EXPECT_EQ(run.err, c.message) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
}

// A subcommand's help lists the shared options it takes and none that it refuses.
TEST(StatmodUsage, HelpListsTheSharedOptionsTheSubcommandTakes) {
  // The two flags say whether the help must mention the option; false means it must not.
  const struct {
    std::string subcommand;
    bool threads;
    bool explain;
  } cases[] = {
      {"nested", true, true}, {"samplesize", false, false}, {"distribution", false, false}};
  for (const auto& c : cases) {
    const ToolRun help = RunStatmod(c.subcommand + " --help");
    ASSERT_EQ(help.status, 0) << c.subcommand;
    // Comparing the search result with the flag checks both directions at once. The whole text is
    // searched, so even a passing mention of --threads in the samplesize help would fail.
    EXPECT_EQ(help.out.find("--threads") != std::string::npos, c.threads) << help.out;
    EXPECT_EQ(help.out.find("--explain") != std::string::npos, c.explain) << help.out;
    EXPECT_NE(help.out.find("--json"), std::string::npos) << help.out;
  }
}

TEST(StatmodUsage, ChoicesTakeAnyLetterCase) {
  const ToolRun upper = RunStatmod("nested --method REML --json");
  const ToolRun lower = RunStatmod("nested --method reml --json");
  ASSERT_EQ(upper.status, 0) << upper.err;
  // Equal output shows that the spelling typed by the user is not echoed anywhere in the document.
  EXPECT_EQ(upper.out, lower.out);
  // The pattern has no blank after the colon, so it also relies on the JSON being written
  // compactly. The failure message is cut to 200 characters because the document can be long.
  EXPECT_NE(upper.out.find("\"reml\":{"), std::string::npos) << upper.out.substr(0, 200);

  const std::string design = " --sd 10 --mean 100 --power 80 --difference 5 --json";
  const ToolRun mixed = RunStatmod("samplesize --kind Mean --goal POWER --sides Lower" + design);
  const ToolRun plain = RunStatmod("samplesize --kind mean --goal power --sides lower" + design);
  ASSERT_EQ(mixed.status, 0) << mixed.err;
  // Three choices are varied at once. Only the mixed run's status is checked, as the plain run has
  // to print the same document anyway.
  EXPECT_EQ(mixed.out, plain.out);
}

}  // namespace
