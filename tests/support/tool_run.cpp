#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

std::string TestFile(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // A parameterised test's name holds a '/', which is no part of a file name.
  std::string testName = test != nullptr ? test->name() : "none";
  std::replace(testName.begin(), testName.end(), '/', '_');
  return ::testing::TempDir() + "statmod_" + std::to_string(getpid()) + "_" + testName + "_" + name;
}

std::string WriteTestFile(const std::string& name, const std::string& text) {
  const std::string path = TestFile(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string ReadTestFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

ToolRun RunCommand(const std::string& commandLine) {
  const std::string errPath = TestFile("stderr.txt");
  const std::string command = commandLine + " 2>" + errPath;
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  std::size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    run.out.append(buffer.data(), got);
  }
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errPath);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  std::remove(errPath.c_str());
  return run;
}

}  // namespace testing_support
