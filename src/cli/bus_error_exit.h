// The tool reads a CSV worksheet through a mapping of the file. Should another program shorten
// the file while it is being read, touching the lost pages raises SIGBUS, which would end the
// tool without a word; this turns it into a message and the usage exit status.
#pragma once

namespace statmod_cli {

// The message written to standard error before the exit.
inline constexpr const char* kShortenedInputMessage =
    "statmod: an input file was shortened by another program while it was being read; "
    "nothing was written\n";

// Installs the handler of SIGBUS for the rest of the run (POSIX; nothing elsewhere).
void ExitOnShortenedInput();

}  // namespace statmod_cli
