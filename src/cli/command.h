// The subcommands of statmod: each adds itself to the command line parser and leaves a runner
// that main calls when its subcommand was given. A runner returns the process exit status.
#pragma once

#include <functional>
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

}  // namespace statmod_cli
