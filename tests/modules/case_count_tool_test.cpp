// The test module (tests/modules/case_count) through statmod's shared runner: its command file
// and its line in the list of modules are all the tool needed.
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/module_runner.h"
#include "support/library_reset.h"

namespace {

TEST(CaseCountModule, RunsThroughTheToolsRunner) {
  ResetLibraryForTests();
  const std::string path = testing::TempDir() + "case_count_runner.csv";
  {
    std::ofstream file(path);
    file << "X,Y\n1,a\n,b\n3,c\n";
  }
  statmod_cli::ModuleCommand* command = nullptr;
  for (statmod_cli::ModuleCommand* candidate : statmod_cli::ModuleCommands()) {
    if (candidate->name() == "case_count") command = candidate;
  }
  ASSERT_NE(command, nullptr) << "the runner's table of commands comes from the list of modules";
  CLI::App app;
  statmod_cli::CommandList commands;
  statmod_cli::AddModuleCommand(app, *command, commands);
  const char* argv[] = {"statmod", "case_count", path.c_str(), "--column", "X"};
  app.parse(5, const_cast<char**>(argv));
  std::ostringstream out;
  std::streambuf* previous = std::cout.rdbuf(out.rdbuf());
  const int status = commands.front().run();
  std::cout.rdbuf(previous);
  EXPECT_EQ(status, statmod_cli::kExitValid);
  EXPECT_EQ(out.str(), "2 of 3 cases of X hold a value.\n");

  // The module's one-row option table names --column when its dialog's own rule refuses it.
  CLI::App blank;
  statmod_cli::CommandList blankCommands;
  statmod_cli::AddModuleCommand(blank, *command, blankCommands);
  const char* blankArgv[] = {"statmod", "case_count", path.c_str(), "--column", " "};
  blank.parse(5, const_cast<char**>(blankArgv));
  std::ostringstream err;
  previous = std::cerr.rdbuf(err.rdbuf());
  EXPECT_EQ(blankCommands.front().run(), statmod_cli::kExitUsage);
  std::cerr.rdbuf(previous);
  EXPECT_EQ(err.str(), "statmod: --column: Enter the column whose cases are counted.\n");
  std::remove(path.c_str());
  ResetLibraryForTests();
}

}  // namespace
