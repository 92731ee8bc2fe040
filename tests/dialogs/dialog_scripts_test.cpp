// The committed resource script of every dialog template is the one its table gives: the
// Windows build compiles the scripts as committed, so a table changed without its script would
// ship the old dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "dialogs/dialog_script.h"

namespace {

TEST(DialogScripts, EveryCommittedScriptIsTheOneItsTableGives) {
  const auto templates = dialog_template::AllTemplates();
  ASSERT_FALSE(templates.empty());
  for (const dialog_template::Template* dialog : templates) {
    const std::string path = dialog_template::ResourceScriptPath(*dialog);
    std::ifstream file(path, std::ios::binary);
    std::ostringstream committed;
    committed << file.rdbuf();
    EXPECT_EQ(committed.str(), dialog_template::ResourceScript(*dialog))
        << path << " is stale: run scripts/make-dialog-templates.sh";
  }
}

// The folder of the repository: the part of a library template's table path before src/.
std::string RepositoryFolder() {
  for (const dialog_template::Template* dialog : dialog_template::AllTemplates()) {
    const std::string path = dialog->sourceFile;
    const std::size_t src = path.rfind("/src/");
    if (src != std::string::npos) return path.substr(0, src);
  }
  return std::string();
}

// docs/dialogs holds a picture of every dialog of the library, taken from the script it has now
// (scripts/render-dialogs.sh takes them again after a template changed).
TEST(DialogScripts, EveryDialogsPictureWasTakenFromItsScriptAsItIs) {
  const std::string folder = RepositoryFolder() + "/docs/dialogs/";
  std::ifstream list(folder + "rendered-from.txt");
  std::map<int, std::string> rendered;
  int templateId = 0;
  std::string fingerprint;
  while (list >> templateId >> fingerprint) rendered[templateId] = fingerprint;
  for (const dialog_template::Template* dialog : dialog_template::AllTemplates()) {
    if (!dialog_template::IsLibraryTemplate(*dialog)) continue;
    const int id = dialog->templateId;
    EXPECT_TRUE(std::ifstream(folder + std::to_string(id) + ".png").good())
        << "no picture of dialog " << id << ": run scripts/render-dialogs.sh";
    EXPECT_EQ(rendered[id], dialog_template::ResourceScriptFingerprint(*dialog))
        << "the picture of dialog " << id << " is of an older template: run "
        << "scripts/render-dialogs.sh and look at it";
  }
}

TEST(DialogScripts, AScriptQuotesItsTextsAndEndsEachRadioGroup) {
  using namespace dialog_template;
  const Template dialog{900,
                        Literal("Say \"when\""),
                        100,
                        60,
                        {
                            {10, Kind::kFirstRadio, Literal("&One"), 7, 7, 50, 10},
                            {11, Kind::kRadio, Literal("&Two"), 7, 20, 50, 10},
                            {12, Kind::kEdit, {}, 7, 33, 50, 14},
                        },
                        "/somewhere/sample_dialog_template.cpp"};
  EXPECT_EQ(ResourceScriptPath(dialog), "/somewhere/sample_dialog.rc");
  const std::string script = ResourceScript(dialog);
  EXPECT_NE(script.find("900 DIALOGEX 0, 0, 100, 60\n"), std::string::npos) << script;
  EXPECT_NE(script.find("CAPTION \"Say \"\"when\"\"\"\n"), std::string::npos) << script;
  EXPECT_NE(script.find("CONTROL \"&One\", 10, \"Button\", BS_AUTORADIOBUTTON | WS_GROUP | "
                        "WS_TABSTOP, 7, 7, 50, 10\n"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find("CONTROL \"&Two\", 11, \"Button\", BS_AUTORADIOBUTTON, 7, 20, 50, 10\n"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find("CONTROL \"\", 12, \"Edit\", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 7, "
                        "33, 50, 14, WS_EX_CLIENTEDGE\n"),
            std::string::npos)
      << "the control after the group starts a group of its own\n"
      << script;
}

}  // namespace
