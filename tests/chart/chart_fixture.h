// A reference host with a current ChartSpec for driving the chart builder directly, and helpers
// shared by the chart tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chart/chart_builder.h"
#include "host/chart_store.h"
#include "host/reference_host.h"
#include "support/block_checks.h"
#include "support/scripted_driver.h"

namespace chart_testing {

class ChartFixture : public ::testing::Test {
 protected:
  ChartFixture();
  ~ChartFixture() override;

  // Makes the ChartSpec of (slot, output type) current.
  ChartSpecView Use(int slot, int outputType);
  ChartSpecView description() const { return ChartSpecView(current_); }
  const host::ChartStore& store() { return host.charts(); }
  // Frees what the library left in the ChartSpecs used.
  void ReleaseCharts();

  host::ReferenceHost host;
  testing_support::ScriptedDriver driver;
  testing_support::AllocationFailureGuard failureGuard;
  int liveBlocksAtStart = 0;

 private:
  std::uint8_t* current_ = nullptr;
};

// Puts the builder's library-wide state back to that of a library just loaded.
void ResetBuilderState();

// True when xmllint accepts the document.
bool IsWellFormedXml(const std::string& document);
// Occurrences of a text in a document.
int CountOf(const std::string& document, const std::string& text);

}  // namespace chart_testing
