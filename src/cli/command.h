// The subcommands of statmod: each adds itself to the command line parser and leaves a runner
// that main calls when its subcommand was given. A runner returns the process exit status.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <vector>

namespace CLI {
class App;
}

namespace statmod_cli {

// Exit statuses of the tool.
constexpr int kExitValid = 0;   // results are valid
constexpr int kExitStatus = 1;  // the instance carries a status message
constexpr int kExitUsage = 2;   // usage error, unreadable file, refused value

struct CommandRunner {
  CLI::App* subcommand = nullptr;
  std::function<int()> run;
};

using CommandList = std::vector<CommandRunner>;

// Flushes standard output and tells whether all that was written reached it; a full disk or a
// closed pipe loses output, which standard error then reports.
inline bool StandardOutputWritten() {
  std::cout.flush();
  bool written = static_cast<bool>(std::cout);
  int error = written ? 0 : errno;
  if (written && (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::cerr << "statmod: cannot write the output: "
              << (error != 0 ? std::strerror(error) : "write error") << '\n';
  }
  return written;
}

}  // namespace statmod_cli
