// A file the tool writes whole or not at all.
//
// The text goes to a temporary file of a unique name (mkstemp) in the target's own folder, and
// Commit renames it over the target, so that a reader meets the old file or the new one, never a
// part. The target must be a regular file or not exist yet: a device, a FIFO, a folder or a
// socket is refused, never replaced. A symbolic link is followed and the file it points to
// replaced (the link stays a link). An existing target keeps its permission bits and, where the
// process may set them, its owner and group; a new one gets the permissions the umask leaves of
// rw-rw-rw-. The temporary file is removed on every path that does not commit it: a failed write,
// the object's end, and the signals that end the process (see RemoveTemporariesOnSignals).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace statmod_cli {

class StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Checks the target and makes the temporary file; false with a message naming the target.
  bool Open(const std::string& path, std::string& error);
  // Appends to the file; false once a write has failed (Finish then says why).
  bool Write(std::string_view text);
  // Writes what is buffered, gives the file the target's mode and owner and makes it durable;
  // false with a message naming the target.
  bool Finish(std::string& error);
  // Renames the finished file over the target; false with a message naming the target.
  bool Commit(std::string& error);
  // Removes the temporary file, leaving the target as it was.
  void Discard();

  const std::string& path() const { return path_; }  // as the user named it
  // The file a commit replaces or makes (a symbolic link's target).
  const std::string& target() const { return target_; }

 private:
  bool Flush();

  std::string path_;
  std::string target_;
  std::string temporary_;
  int descriptor_ = -1;
  int writeError_ = 0;  // errno of the first failed write
  bool existed_ = false;
  unsigned mode_ = 0;
  unsigned owner_ = 0;
  unsigned group_ = 0;
  int registration_ = -1;  // the temporary's place among those removed on a signal
  std::string buffer_;
};

// Removes every temporary file not yet committed when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends the
// process (then ended by the signal as before). Once, at start-up.
void RemoveTemporariesOnSignals();
// The same removal, for a handler of another signal that ends the process: async-signal-safe.
void RemoveTemporariesNow();

}  // namespace statmod_cli
