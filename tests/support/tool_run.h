// Runs a program of the project end to end, as a user's shell would, for the tests of the tool.
#pragma once

#include <string>

namespace testing_support {

struct ToolRun {
  int status = -1;  // the exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// A file name of its own for the running test and process, so that tests run in parallel (in
// this build or another one on the machine) do not meet.
std::string TestFile(const std::string& name);

// Runs a shell command line, capturing standard output and standard error.
ToolRun RunCommand(const std::string& commandLine);

// Writes `text` byte for byte to TestFile(name) and returns its path.
std::string WriteTestFile(const std::string& name, const std::string& text);

// The bytes of the file at `path`, or "" when it cannot be read.
std::string ReadTestFile(const std::string& path);

#ifdef STATMOD_BINARY
// Runs the tool that the including test's target names in STATMOD_BINARY with the arguments.
inline ToolRun RunStatmod(const std::string& arguments) {
  return RunCommand(std::string(STATMOD_BINARY) + " " + arguments);
}
#endif

}  // namespace testing_support
