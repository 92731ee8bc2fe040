// A test double of the host services for tests whose subject is not the host: it links in place
// of the reference host, answers with empty data and records what the library handed it.
#pragma once

#include <string>

namespace testing_support {

struct HostServicesCalls {
  int reports = 0;  // ReceiveReportText
  std::string lastReport;
  int charts = 0;        // SubmitChart
  int markModified = 0;  // HostMarkModified
};

// What the double received since the last reset.
HostServicesCalls& HostServicesDouble();

}  // namespace testing_support
