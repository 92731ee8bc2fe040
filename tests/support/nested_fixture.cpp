#include "support/nested_fixture.h"

#include <gtest/gtest.h>

#include "dialogs/nested_setup_dialog.h"
#include "host/module_entries.h"

namespace testing_support {

BlockLeakCheck::BlockLeakCheck() : baseline_(LiveBlocks()) {}

BlockLeakCheck::~BlockLeakCheck() {
  EXPECT_EQ(LiveBlocks(), baseline_) << "blocks were left allocated after the host was freed";
}

NestedFixture::~NestedFixture() {
  EXPECT_TRUE(NoBlockLocked());
}

void NestedFixture::AddNumeric(const std::string& name, const std::vector<double>& values) {
  ASSERT_TRUE(host.worksheet().AddNumericColumn(name, values)) << name;
}

void NestedFixture::AddText(const std::string& name, const std::vector<std::string>& values) {
  ASSERT_TRUE(host.worksheet().AddTextColumn(name, values)) << name;
}

void NestedFixture::AnswerSetUp(const std::string& response, const std::string& factors,
                                const std::string& remark) {
  driver.Then([=](platform::Dialog& dialog) {
    dialog.SetItemText(NestedSetUpDialog::kResponseEdit, response);
    dialog.SetItemText(NestedSetUpDialog::kFactorListEdit, factors);
    dialog.SetItemText(NestedSetUpDialog::kRemarkEdit, remark);
    EXPECT_TRUE(PressOk(dialog)) << "the set-up dialog refused its texts";
  });
}

host::NewInstanceResult NestedFixture::Create(int slot, const std::string& response,
                                              const std::string& factors,
                                              const std::string& remark) {
  AnswerSetUp(response, factors, remark);
  return host::CreateInstance(host, host::NestedEntries(), slot);
}

std::string NestedFixture::Render(int slot, int outputType) {
  host::RenderInstanceOutput(host, host::NestedEntries(), slot, outputType);
  return host.reportText(slot, outputType);
}

}  // namespace testing_support
