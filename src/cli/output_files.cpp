/*
 * Gathers the files of a run as finished temporaries, then puts them in place together. Stage
 * opens, fills and finishes one StagedFile and keeps it in files_ only if all of that succeeded.
 * CommitAll or DiscardAll then empties the list.
 */
#include "cli/output_files.h"

#include <sys/stat.h>

namespace statmod_cli {
namespace {

// Whether two targets are one file: the same path, or (when it exists) the same device and
// inode.
bool SameFile(const std::string& a, const std::string& b) {
  // Equal paths are tested first because stat fails for targets that do not exist yet.
  if (a == b) return true;
  struct stat first;
  struct stat second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

std::string OutputFiles::Stage(
    const std::string& path,
    const std::function<bool(const std::function<bool(std::string_view)>& append,
                             std::string& error)>& write) {
  auto file = std::make_unique<StagedFile>();
  std::string error;
  if (!file->Open(path, error)) return error;
  // The comparison follows Open, which resolves symbolic links into target(). Returning early
  // destroys `file`, whose destructor removes the temporary.
  for (const std::unique_ptr<StagedFile>& other : files_) {
    if (SameFile(other->target(), file->target())) {
      return "cannot write " + path + ": the run writes " + other->path() + " there already";
    }
  }
  StagedFile* staged = file.get();
  const bool written =
      write([staged](std::string_view text) { return staged->Write(text); }, error);
  if (!written) {
    // After a failed write, Finish reports the stored errno; if no write failed, it leaves the
    // error empty and the general message below serves.
    if (error.empty()) staged->Finish(error);  // the write error's own message
    if (error.empty()) error = "cannot write " + path;
    return error;
  }
  if (!staged->Finish(error)) return error;
  files_.push_back(std::move(file));
  return std::string();
}

std::string OutputFiles::StageText(const std::string& path, std::string_view text) {
  return Stage(path, [text](const std::function<bool(std::string_view)>& append, std::string&) {
    return append(text);
  });
}

std::string OutputFiles::CommitAll() {
  std::string error;
  for (std::unique_ptr<StagedFile>& file : files_) {
    if (error.empty()) {
      // A failed Commit fills `error`, which sends the remaining files to Discard.
      file->Commit(error);
    } else {
      file->Discard();
    }
  }
  files_.clear();
  return error;
}

void OutputFiles::DiscardAll() {
  for (std::unique_ptr<StagedFile>& file : files_) file->Discard();
  files_.clear();
}

}  // namespace statmod_cli
