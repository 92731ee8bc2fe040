// The test module (tests/modules/case_count) through the shared entry family, the reference host
// and the host's release of its records. It needed only its own files (its dialog and its
// strings among them) and its line in the list of modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "modules/case_count/column_dialog.h"
#include "modules/case_count/record.h"
#include "support/block_checks.h"
#include "support/library_reset.h"
#include "support/nested_fixture.h"
#include "support/scripted_driver.h"

namespace {

using testing_support::BlockLeakCheck;

struct CaseCountFixture {
  CaseCountFixture() { ResetLibraryForTests(); }
  ~CaseCountFixture() { ResetLibraryForTests(); }
  BlockLeakCheck leakCheck;
  host::ReferenceHost host;
  testing_support::ScriptedDriver driver;
};

TEST(CaseCountModule, RunsThroughTheEntryFamilyAndTheHostFreesItsRecord) {
  {
    CaseCountFixture f;
    f.host.worksheet().AddNumericColumn("X", {1.0, -32768.0, 3.0, 4.0});
    f.driver.SetText(CaseCountColumnDialog::kTemplateId, CaseCountColumnDialog::kColumnEdit, "X");
    f.driver.SetButton(CaseCountColumnDialog::kTemplateId, platform::kIdOk);
    const host::ModuleEntries& module = host::Module("case_count");
    host::NewInstanceResult instance = host::CreateInstance(f.host, module, 3);
    ASSERT_TRUE(instance.configured);
    EXPECT_EQ(instance.setUpResult, 1);
    EXPECT_EQ(instance.nameBuffer[0], "Case count") << "the name string of the module's own table";
    EXPECT_EQ(instance.nameBuffer[1], "X");
    CaseCountRecordView record(f.host.record(3));
    EXPECT_EQ(record.typeCode(), 0x7E57);
    EXPECT_EQ(record.presentCount(), 3);
    host::RenderInstanceOutput(f.host, module, 3, 1);
    EXPECT_EQ(f.host.reportText(3, 1), "3 of 4 cases of X hold a value.\n");
    // The record owns its column's name and its flags; the column's data stay the host's.
    std::uint32_t blocks[4] = {};
    EXPECT_EQ(module.recordBlocks(f.host.record(3), blocks, 4), 2);
    EXPECT_TRUE(testing_support::NoBlockLocked());
  }  // the leak check runs after the host has freed the record
}

// The module's own dialog class and resource strings, which live in its folder and reach the
// library through the list of modules alone: the set-up dialog refuses a blank column with the
// module's message and stays open, and a text column is refused with the module's status text.
TEST(CaseCountModule, ItsOwnDialogAndStringsServeItsSetUp) {
  CaseCountFixture f;
  f.host.worksheet().AddTextColumn("T", {"a", "b"});
  f.driver.Then([](platform::Dialog& dialog) {
    dialog.SetItemText(CaseCountColumnDialog::kColumnEdit, "  ");
    EXPECT_FALSE(testing_support::PressOk(dialog));
    dialog.SetItemText(CaseCountColumnDialog::kColumnEdit, "T");
    EXPECT_TRUE(testing_support::PressOk(dialog));
  });
  const host::ModuleEntries& module = host::Module("case_count");
  host::NewInstanceResult instance = host::CreateInstance(f.host, module, 0);
  ASSERT_TRUE(instance.configured);
  EXPECT_EQ(f.driver.messages,
            std::vector<std::string>{"Enter the column whose cases are counted."});
  EXPECT_EQ(CaseCountRecordView(f.host.record(0)).statusCode(), 9992);
  host::RenderInstanceOutput(f.host, module, 0, 1);
  EXPECT_EQ(f.host.reportText(0, 1), "The counted column must be numeric.\n");
}

}  // namespace
