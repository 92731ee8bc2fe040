#include "cli/staged_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace statmod_cli {
namespace {

// Bytes gathered before they are written.
constexpr std::size_t kBufferBytes = std::size_t{1} << 20;
// Links followed before a chain of them counts as a loop (as the system's own limit).
constexpr int kMostLinks = 40;

// The temporaries not yet committed, for the removal on a signal: fixed slots, since a handler
// may not allocate. A slot's path is written before it is marked in use and unmarked before it
// is reused.
constexpr int kSlots = 64;
char temporaryPaths[kSlots][PATH_MAX];
std::atomic<bool> slotInUse[kSlots];

int Register(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int k = 0; k < kSlots; ++k) {
    if (slotInUse[k].load()) continue;
    std::memcpy(temporaryPaths[k], path.c_str(), path.size() + 1);
    slotInUse[k].store(true);
    return k;
  }
  return -1;
}

void Unregister(int slot) {
  if (slot >= 0) slotInUse[slot].store(false);
}

void RemoveAndResignal(int signal) {
  RemoveTemporariesNow();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a file that is not a regular one is, for the refusal.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The file that a write to path replaces: path itself, or the end of its chain of symbolic
// links. Empty with a message when a link cannot be read or the chain does not end.
std::string Resolve(const std::string& path, std::string& reason) {
  std::string current = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status;
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
    if (length < 0) {
      reason = std::strerror(errno);
      return std::string();
    }
    target[length] = '\0';
    current = target[0] == '/' ? std::string(target) : Folder(current) + "/" + target;
  }
  reason = "too many levels of symbolic links";
  return std::string();
}

}  // namespace

StagedFile::~StagedFile() {
  Discard();
}

bool StagedFile::Open(const std::string& path, std::string& error) {
  Discard();
  path_ = path;
  auto refuse = [&](const std::string& reason) {
    error = "cannot write " + path + ": " + reason;
    return false;
  };
  if (path.empty()) return refuse("no file name");
  std::string reason;
  target_ = Resolve(path, reason);
  if (target_.empty()) return refuse(reason);
  struct stat status;
  existed_ = ::stat(target_.c_str(), &status) == 0;
  if (!existed_ && errno != ENOENT) return refuse(std::strerror(errno));
  if (existed_) {
    if (!S_ISREG(status.st_mode)) {
      return refuse(std::string("it is ") + KindOf(status.st_mode) +
                    ", which the tool writes only regular files over");
    }
    // A file the user may not write is not replaced, though its folder would allow it.
    if (::access(target_.c_str(), W_OK) != 0) return refuse(std::strerror(errno));
    mode_ = status.st_mode & 07777;
    owner_ = status.st_uid;
    group_ = status.st_gid;
  }
  std::string name = Folder(target_) + "/." + BaseName(target_) + ".statmod-XXXXXX";
  descriptor_ = ::mkstemp(name.data());
  if (descriptor_ < 0) return refuse(std::strerror(errno));
  temporary_ = name;
  registration_ = Register(temporary_);
  writeError_ = 0;
  buffer_.clear();
  buffer_.reserve(kBufferBytes);
  return true;
}

bool StagedFile::Write(std::string_view text) {
  if (descriptor_ < 0 || writeError_ != 0) return false;
  if (buffer_.size() + text.size() > kBufferBytes && !Flush()) return false;
  if (text.size() >= kBufferBytes) {
    buffer_.assign(text.data(), text.size());
    return Flush();
  }
  buffer_.append(text.data(), text.size());
  return true;
}

bool StagedFile::Flush() {
  const char* p = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0) {
    const ssize_t wrote = ::write(descriptor_, p, left);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      writeError_ = errno;
      return false;
    }
    p += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
  buffer_.clear();
  return true;
}

bool StagedFile::Finish(std::string& error) {
  auto fail = [&](int code) {
    error = "cannot write " + path_ + ": " + std::strerror(code);
    Discard();
    return false;
  };
  if (descriptor_ < 0) return fail(EBADF);
  if (writeError_ != 0 || !Flush()) return fail(writeError_);
  mode_t mode = static_cast<mode_t>(mode_);
  if (!existed_) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  } else {
    // Only a privileged process may give the file away; otherwise it stays the user's own.
    struct stat status;
    if (::fstat(descriptor_, &status) == 0 &&
        (status.st_uid != owner_ || status.st_gid != group_) &&
        ::fchown(descriptor_, owner_, group_) != 0) {
      // Keeping the group alone may still be allowed.
      const int ignored = ::fchown(descriptor_, static_cast<uid_t>(-1), group_);
      (void)ignored;
    }
  }
  if (::fchmod(descriptor_, mode) != 0) return fail(errno);
  if (::fsync(descriptor_) != 0) return fail(errno);
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) return fail(errno);
  return true;
}

bool StagedFile::Commit(std::string& error) {
  if (temporary_.empty() || descriptor_ >= 0) {
    error = "cannot write " + path_ + ": the file was not finished";
    Discard();
    return false;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = "cannot write " + path_ + ": " + std::strerror(errno);
    Discard();
    return false;
  }
  Unregister(registration_);
  registration_ = -1;
  temporary_.clear();
  return true;
}

void StagedFile::Discard() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  Unregister(registration_);
  registration_ = -1;
  buffer_.clear();
}

void RemoveTemporariesOnSignals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveAndResignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    struct sigaction previous;
    // A signal the caller ignores (nohup's SIGHUP, a shell's SIGPIPE) stays ignored.
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

void RemoveTemporariesNow() {
  for (int k = 0; k < kSlots; ++k) {
    if (slotInUse[k].load()) ::unlink(temporaryPaths[k]);
  }
}

}  // namespace statmod_cli
