/*
 * Gives each chart test a host of its own and a library in its initial state, with the ChartSpec
 * of slot 0 and output type 8 current. Use notes the ChartSpecs it hands out, and ReleaseCharts
 * frees their blocks while the host still exists. Two helpers examine SVG text.
 */
#include "chart_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "plugin/library_state.h"
#include "support/library_reset.h"

namespace chart_testing {
namespace {

// A set, so a ChartSpec made current repeatedly is released once.
std::set<std::pair<int, int>>& UsedCharts() {
  static std::set<std::pair<int, int>> used;
  return used;
}

}  // namespace

ChartFixture::ChartFixture() {
  ResetLibraryForTests();
  ResetBuilderState();
  Library().hostMain = host.hostMain();
  liveBlocksAtStart = testing_support::LiveBlocks();
  Use(0, 8);
}

ChartFixture::~ChartFixture() {
  ReleaseCharts();
  // Slots and the current chart point into this fixture's host: none may survive it.
  ResetLibraryForTests();
  ResetBuilderState();
}

ChartSpecView ChartFixture::Use(int slot, int outputType) {
  current_ = host.chartSpec(slot, outputType);
  UsedCharts().insert({slot, outputType});
  Library().currentChart = current_;
  return ChartSpecView(current_);
}

void ChartFixture::ReleaseCharts() {
  for (const auto& used : UsedCharts()) {
    host::ReleaseChartSpecBlocks(host.chartSpec(used.first, used.second));
  }
  UsedCharts().clear();
}

void ResetBuilderState() {
  ResetChartBuilder();
}

bool IsWellFormedXml(const std::string& document) {
  char path[] = "/tmp/chart_test_XXXXXX.svg";
  // The 4 is the length of ".svg", which mkstemps leaves in place.
  int fd = mkstemps(path, 4);
  if (fd < 0) return false;
  FILE* file = fdopen(fd, "w");
  std::fwrite(document.data(), 1, document.size(), file);
  std::fclose(file);
  std::string command = std::string("xmllint --noout ") + path + " 2>/dev/null";
  int status = std::system(command.c_str());
  std::remove(path);
  return status == 0;
}

// Counts occurrences that do not overlap; the text must not be empty, or the search would never
// advance.
int CountOf(const std::string& document, const std::string& text) {
  int count = 0;
  for (std::size_t at = document.find(text); at != std::string::npos;
       at = document.find(text, at + text.size())) {
    ++count;
  }
  return count;
}

}  // namespace chart_testing
