// Writes the resource script of every dialog template beside its table, where it differs from
// the table's (scripts/make-dialog-templates.sh runs it). With --check it writes nothing and
// lists the scripts that differ; either way it exits 1 when one did. With --fingerprints it
// prints the number and script fingerprint of every dialog of the library (the templates under
// src/), as docs/dialogs/rendered-from.txt keeps them.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "dialogs/dialog_script.h"

namespace {

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--fingerprints") == 0) {
    for (const dialog_template::Template* dialog : dialog_template::AllTemplates()) {
      if (!dialog_template::IsLibraryTemplate(*dialog)) continue;
      std::printf("%d %s\n", dialog->templateId,
                  dialog_template::ResourceScriptFingerprint(*dialog).c_str());
    }
    return 0;
  }
  const bool checkOnly = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  int differing = 0;
  for (const dialog_template::Template* dialog : dialog_template::AllTemplates()) {
    const std::string path = dialog_template::ResourceScriptPath(*dialog);
    const std::string script = dialog_template::ResourceScript(*dialog);
    if (FileText(path) == script) continue;
    ++differing;
    if (checkOnly) {
      std::printf("stale: %s\n", path.c_str());
      continue;
    }
    std::ofstream file(path, std::ios::binary);
    file << script;
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 2;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return differing == 0 ? 0 : 1;
}
