// statmod distribution --list, and --family as a user types it: every family found by its
// index, its name and each of its other names in any letter case, as the list gives them; the
// list's text in a terminal's width with each family's parameters in the order of a --row.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace {

using testing_support::RunStatmod;
using testing_support::ToolRun;

// A name as a user might type it: upper case, blanks as hyphens ("NEGATIVE-BINOMIAL").
std::string Shouted(std::string name) {
  for (char& c : name) c = c == ' ' ? '-' : static_cast<char>(std::toupper(c));
  return name;
}

TEST(StatmodFamilyList, EveryFamilyIsFoundByItsIndexAndEachOfItsNames) {
  const ToolRun list = RunStatmod("distribution --list --json");
  ASSERT_EQ(list.status, 0) << list.err;
  const nlohmann::json document = nlohmann::json::parse(list.out);
  EXPECT_EQ(document["module"], "distribution");
  const nlohmann::json& families = document["families"];
  ASSERT_EQ(families.size(), 22u);
  std::set<int> codes;
  for (int i = 0; i < 22; ++i) {
    const nlohmann::json& family = families[i];
    EXPECT_EQ(family["index"], i);
    codes.insert(family["code"].get<int>());
    EXPECT_FALSE(family["r"].get<std::string>().empty()) << i;
    ASSERT_FALSE(family["parameters"].empty()) << i;
    for (const nlohmann::json& parameter : family["parameters"]) {
      for (const char* field : {"name", "meaning", "range", "takes"}) {
        EXPECT_FALSE(parameter[field].get<std::string>().empty()) << i << " " << field;
      }
    }
    std::vector<std::string> typed = {std::to_string(i), family["name"].get<std::string>()};
    for (const nlohmann::json& alias : family["aliases"]) typed.push_back(alias);
    for (const std::string& name : typed) {
      const ToolRun one =
          RunStatmod("distribution --list --json --family \"" + Shouted(name) + "\"");
      ASSERT_EQ(one.status, 0) << name << ": " << one.err;
      EXPECT_EQ(nlohmann::json::parse(one.out)["families"][0]["index"], i) << name;
    }
  }
  EXPECT_EQ(codes.size(), 22u);
  // The whole parameters are those that --row refuses as fractions.
  EXPECT_TRUE(families[7]["parameters"][0]["whole"]);    // chi-square's degrees of freedom
  EXPECT_FALSE(families[12]["parameters"][0]["whole"]);  // gamma's shape
}

TEST(StatmodFamilyList, TextGivesEachFamilysParametersInTheOrderOfARow) {
  const ToolRun run = RunStatmod("distribution --list");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(" 1  binomial  (code 10; also binom; discrete)\n"
                         "      p0  p         probability of a success; a number from 1e-10 to "
                         "0.9999999999\n"
                         "      p1  n         number of trials; a whole number from 1 to 1000000\n"
                         "      R:  pbinom(x, size = p1, prob = p0) (R names the trials first)\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("16  normal  (code 3; also gaussian, norm)\n"
                         "      p0  mean      mean; any number\n"),
            std::string::npos)
      << run.out;
  int headings = 0;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 100u) << line;
    if (std::regex_search(line, std::regex("^( [0-9]|[0-9][0-9])  [^ ]"))) ++headings;
  }
  EXPECT_EQ(headings, 22);
}

}  // namespace
