// The tool as a function: reads the command line, runs the subcommand it names and returns the
// exit status. main() adds the process's signal handling; the fuzz target of the options calls
// it as it is.
#pragma once

namespace statmod_cli {

int RunTool(int argc, char** argv);

}  // namespace statmod_cli
