// The files one run of the tool writes (charts, tables, a saved worksheet), each whole or absent.
//
// Each file is written in full to its temporary (StagedFile) as the run produces it; none
// replaces its target until every file and the standard output of the run are written. Then
// CommitAll renames them over their targets, so that a run that fails anywhere (a full disk, a
// chart that cannot be drawn, standard output lost) leaves every file as it was, the input
// among them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/staged_file.h"

namespace statmod_cli {

class OutputFiles {
 public:
  // Writes the file at path: `write` gets a function that appends text and tells whether it
  // could; a false return from `write` (its reason in `error`) or a failed write discards the
  // file. Empty on success, else the message (naming the file). Two files of one run may not
  // name the same target.
  std::string Stage(const std::string& path,
                    const std::function<bool(const std::function<bool(std::string_view)>& append,
                                             std::string& error)>& write);
  // The same for a text made whole beforehand.
  std::string StageText(const std::string& path, std::string_view text);
  // Renames every staged file over its target, in the order they were staged; empty, or the
  // message of the first that failed (those before it are in place, the others discarded).
  std::string CommitAll();
  // Removes every staged file that was not committed.
  void DiscardAll();

 private:
  std::vector<std::unique_ptr<StagedFile>> files_;
};

}  // namespace statmod_cli
