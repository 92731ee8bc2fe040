// A reference host with a worksheet and a scripted driver, ready to run nested analysis
// instances the way a host does: the set-up dialog is answered with the given texts.
#pragma once

#include <string>
#include <vector>

#include "host/instance_session.h"
#include "host/nested_results.h"
#include "host/reference_host.h"
#include "plugin/nested_record.h"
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

// Every test that uses the fixture checks, at its end, that no block is left locked and that
// the host's release of its records and worksheet frees every block the library allocated.
class NestedFixture {
  BlockLeakCheck leakCheck_;  // first member: checked after the host is gone

 public:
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
  host::NestedResults Results(int slot) { return host::ReadNestedResults(host.record(slot)); }
};

}  // namespace testing_support
