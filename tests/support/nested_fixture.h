// A reference host with a worksheet and a scripted driver, ready to run nested analysis
// instances the way a host does: the set-up dialog is answered with the given texts.
#pragma once

#include <string>
#include <vector>

#include "host/instance_session.h"
#include "host/reference_host.h"
#include "modules/nested/nested_results.h"
#include "modules/nested/record.h"
#include "modules/nested/record_results.h"
#include "support/block_checks.h"
#include "support/scripted_driver.h"

namespace testing_support {

// Checks, when it goes, that every block allocated since it came was freed.
class BlockLeakCheck {
 public:
  BlockLeakCheck();
  ~BlockLeakCheck();

 private:
  int baseline_;
};

// The nested analysis module's entries as the host calls them.
const host::ModuleEntries& NestedEntries();

// Resets the library when it goes, after the host it guards: the library never clears a slot,
// so without it the slot tables would keep pointing into the freed host for the next test of
// the same process.
class LibraryResetAfterHost {
 public:
  ~LibraryResetAfterHost();
};

// Every test that uses the fixture starts from a freshly loaded library and checks, at its end,
// that no block is left locked, that the distribution library reported no domain error, that the
// host's release of its records and worksheet frees every block the library allocated; it leaves
// no slot pointing into the freed host.
class NestedFixture {
  LibraryResetAfterHost reset_;  // first members: run after the host is gone
  BlockLeakCheck leakCheck_;

 public:
  NestedFixture();
  ~NestedFixture();
  host::ReferenceHost host;
  ScriptedDriver driver;

  void AddNumeric(const std::string& name, const std::vector<double>& values);
  void AddText(const std::string& name, const std::vector<std::string>& values);

  // Queues the answer of the next set-up dialog.
  void AnswerSetUp(const std::string& response, const std::string& factors,
                   const std::string& remark = "");
  // Configure, Attach and SetUp of a new instance with these set-up texts.
  host::NewInstanceResult Create(int slot, const std::string& response, const std::string& factors,
                                 const std::string& remark = "");
  std::string Render(int slot, int outputType);
  NestedRecordView record(int slot) { return NestedRecordView(host.record(slot)); }
  // The results the library keeps for the slot's record (status -1 when it keeps none), and the
  // per-case results in the record's blocks.
  NestedResults Results(int slot);
  NestedCaseResults Cases(int slot) { return ReadCaseResults(slot); }
};

}  // namespace testing_support
