// statmod: the statistical analysis modules from the command line.
#include "cli/bus_error_exit.h"
#include "cli/staged_file.h"
#include "cli/tool_main.h"

int main(int argc, char** argv) {
  statmod_cli::ExitOnShortenedInput();
  statmod_cli::RemoveTemporariesOnSignals();
  return statmod_cli::RunTool(argc, argv);
}
