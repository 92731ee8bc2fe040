/*
 * Drives nested analysis instances through a reference host and checks what each test leaves
 * behind. Create queues the dialog's answer and then has the host make the instance, after which
 * Render and Results read it by slot. At the end the fixture destructor's body checks locks and
 * domain errors while the host still exists; then the members go in reverse order, so the host is
 * freed before the leak check compares block counts, and the library is reset last.
 */
#include "support/nested_fixture.h"

#include <gtest/gtest.h>

#include "host/module_entries.h"
#include "modules/nested/nested_setup_dialog.h"
#include "modules/nested/results_store.h"
#include "stats/math_domain_error.h"
#include "support/library_reset.h"

namespace testing_support {

const host::ModuleEntries& NestedEntries() {
  return host::Module("nested");
}

// The fixture constructs this member before its host, so blocks allocated while the host is set up
// are not part of the baseline.
BlockLeakCheck::BlockLeakCheck() : baseline_(LiveBlocks()) {}

BlockLeakCheck::~BlockLeakCheck() {
  EXPECT_EQ(LiveBlocks(), baseline_) << "blocks were left allocated after the host was freed";
}

NestedFixture::NestedFixture() {
  ResetLibraryForTests();
  ResetMathDomainErrors();
}

NestedFixture::~NestedFixture() {
  EXPECT_TRUE(NoBlockLocked());
  EXPECT_EQ(MathDomainErrorCount(), 0u)
      << "the distribution library reported a domain error, last in " << LastMathDomainError();
}

LibraryResetAfterHost::~LibraryResetAfterHost() {
  ResetLibraryForTests();
}

void NestedFixture::AddNumeric(const std::string& name, const std::vector<double>& values) {
  ASSERT_TRUE(host.worksheet().AddNumericColumn(name, values)) << name;
}

void NestedFixture::AddText(const std::string& name, const std::vector<std::string>& values) {
  ASSERT_TRUE(host.worksheet().AddTextColumn(name, values)) << name;
}

void NestedFixture::AnswerSetUp(const std::string& response, const std::string& factors,
                                const std::string& remark) {
  // The lambda copies the texts because it runs later, when the dialog is answered, and the
  // caller's strings may be gone by then.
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
  return host::CreateInstance(host, NestedEntries(), slot);
}

std::string NestedFixture::Render(int slot, int outputType) {
  host::RenderInstanceOutput(host, NestedEntries(), slot, outputType);
  return host.reportText(slot, outputType);
}

}  // namespace testing_support

namespace testing_support {

NestedResults NestedFixture::Results(int slot) {
  const NestedResults* results = SlotResults(slot);
  // The caller gets a copy, which stays valid when the slot's stored results are later replaced or
  // dropped.
  if (results != nullptr) return *results;
  NestedResults none;
  none.status = -1;
  return none;
}

}  // namespace testing_support
