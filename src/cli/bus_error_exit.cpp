#include "cli/bus_error_exit.h"

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "cli/command.h"
#include "cli/staged_file.h"

namespace statmod_cli {
namespace {

std::atomic_flag reported = ATOMIC_FLAG_INIT;

// Only async-signal-safe calls: write, unlink, pause and _exit. The reading threads may all meet
// the lost pages; the first says so, removes the files not yet written whole and ends the
// process, the others wait for that.
void ReportShortenedInput(int) {
  if (reported.test_and_set()) {
    for (;;) pause();
  }
  const ssize_t ignored =
      write(STDERR_FILENO, kShortenedInputMessage, std::strlen(kShortenedInputMessage));
  (void)ignored;
  RemoveTemporariesNow();
  _exit(kExitUsage);
}

}  // namespace

void ExitOnShortenedInput() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = ReportShortenedInput;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
}

}  // namespace statmod_cli

#else

namespace statmod_cli {
void ExitOnShortenedInput() {}
}  // namespace statmod_cli

#endif
