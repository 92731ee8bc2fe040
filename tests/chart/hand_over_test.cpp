// Opening and handing over a chart: what the host receives in the 33 arguments and the
// blocks, a first chart and a redraw on the same ChartSpec, strings at the 80-character limit,
// and every allocation failing in turn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "common/resource_strings.h"
#include "plugin/analysis_record.h"
#include "plugin/host_objects.h"
#include "plugin/library_state.h"
#include "resources/string_ids.h"

namespace {

using chart_testing::ChartFixture;
namespace layout = chart_spec_layout;

class HandOver : public ChartFixture {
 protected:
  // A record in slot 2 whose chart number of output 9 is the chart's.
  AnalysisRecordView Record() { return AnalysisRecordView(host.record(2)); }
};

TEST_F(HandOver, HostReceivesBlocksStreamsAndGatheredFields) {
  ChartSpecView s = Use(2, 9);
  const int number = BeginChart(0, 17);
  ASSERT_EQ(number, 1);
  Record().chartNumbers(9) = number;
  SlotTable[2] = host.record(2);

  // Texts of two kinds, interleaved: each element keeps its points together.
  AddText("a", element_kind::kAxisLabels1, 0.25, -0.05, 0.0);
  AddText("left", element_kind::kAxisLabels2, -0.02, 0.5, 0.0);
  AddText("b", element_kind::kAxisLabels1, 0.75, -0.05, 0.0);
  AddText("", element_kind::kFreeText, 0.0, 0.0, 0.0);         // empty texts add nothing
  s.Char(layout::kStyledTextWords) = static_cast<char>(0xFF);  // -1 + 256 * (2 + ...)
  s.Char(layout::kStyledTextWords + 1) = 2;
  AddStyledText("styled", 0.5, 1.1, 0.0, 14, 1, 0, -999, 3);
  SetTextLine("first line", 1);
  SetTextLine("line 64", 64);

  // Axis fields that travel in the gathered doubles and ints.
  SetAxisRange(1, 0.0, 1.0, 'N');
  s.logScale(3) = 1;
  s.axisLocked(2) = 1;
  s.chartValue(11) = 99.5;
  s.Int(layout::kLayoutWordD58) = 58;
  s.Int(layout::kLayoutWordD58 + 4) = 92;
  s.chartStateWord(1) = 7;
  s.Int(layout::kLayoutWordD64) = 64;
  s.frameStyle() = 1;

  std::int32_t headers[] = {2, 1, 0, 1, 0, 1};
  double points[] = {0.0, 1.0, -1.0, 1.0, 2.0, -1.0, 0.5, 0.5, 3.0};
  SetChartStreams(headers, 2, points, 3);
  std::vector<std::uint8_t> window(0x100, 0);
  HostWindowView(window.data()).windowHandle() = 0x4321;
  HandOverChart(window.data(), 2);
  EXPECT_TRUE(testing_support::NoBlockLocked());
  EXPECT_TRUE(driver.messages.empty());

  const host::StoredChart* chart = store().Latest(2, 9);
  ASSERT_NE(chart, nullptr);
  // SubmitChart's window handle, chart number, tick counts, case count, slot and record (the
  // output type the host reads from it).
  EXPECT_EQ(chart->windowHandle, 0x4321u);
  EXPECT_EQ(s.windowHandle(), 0x4321u);
  EXPECT_EQ(chart->chartNumber, number);
  EXPECT_EQ(chart->tickCountsAndLabels[5], 1);  // labelSlot[1] axis id, right after 5 counts
  EXPECT_EQ(chart->caseCount, 17);
  EXPECT_EQ(chart->slot, 2);
  EXPECT_EQ(chart->outputType, 9);
  // The module's data streams, unchanged.
  EXPECT_EQ(chart->streamHeaders, std::vector<std::int32_t>(headers, headers + 6));
  EXPECT_EQ(chart->streamPoints, std::vector<double>(points, points + 9));
  EXPECT_EQ(chart->valuesPerPoint, 3);
  for (std::intptr_t word : chart->furtherStreamWords) EXPECT_EQ(word, 0);

  // The element, point and string blocks.
  ASSERT_EQ(chart->elementCount(), 3);
  EXPECT_EQ(s.elementCount(), 3);
  EXPECT_EQ(s.pointCount(), 4);
  EXPECT_EQ(s.stringCount(), 4);
  EXPECT_EQ(chart->elementKind(0), element_kind::kAxisLabels1);
  EXPECT_EQ(chart->elementPointCount(0), 2);
  EXPECT_EQ(chart->elementKind(1), element_kind::kAxisLabels2);
  EXPECT_EQ(chart->textsOfKind(element_kind::kAxisLabels1), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(chart->textsOfKind(element_kind::kAxisLabels2), (std::vector<std::string>{"left"}));
  // Fixed point and back: within the coordinate unit.
  EXPECT_NEAR(chart->pointValue(1, 0), 0.75, 1e-4);
  EXPECT_NEAR(chart->pointValue(1, 1), -0.05, 1e-4);
  EXPECT_EQ(chart->pointValue(2, 3), 4.0);  // the length of "left"
  // The styled text: kind 0, its styles, the default colour, the role and the four words.
  const int styled[] = {1, 0, 14, 1, 0, 0, 3, -1 + 256 * 2, 0, 0, 0};
  for (int w = 0; w < 11; ++w) EXPECT_EQ(chart->elementWord(2, w), styled[w]) << w;
  // Strings: exactly 80 characters each, blank-padded.
  ASSERT_EQ(chart->strings.size(), 4u * 80u);
  EXPECT_EQ(std::string(chart->strings.data(), 80), "a" + std::string(79, ' '));

  // The text-line blocks.
  EXPECT_EQ(chart->textLine(1), "first line");
  EXPECT_EQ(chart->textLine(64), "line 64");
  EXPECT_EQ(chart->textLine(2), "");

  // The gathered 28 doubles and 20 ints.
  EXPECT_DOUBLE_EQ(chart->doubles[0], 0.0);  // requested range of axis 1
  EXPECT_DOUBLE_EQ(chart->doubles[1], 1.0);
  EXPECT_DOUBLE_EQ(chart->doubles[2], 0.1);    // axis 2 as the reset left it
  EXPECT_DOUBLE_EQ(chart->doubles[9], 1.0);    // axisLength of axis 1
  EXPECT_DOUBLE_EQ(chart->doubles[27], 99.5);  // the last chart value
  const std::int32_t ints[] = {0, 0, 0, 1, 0,  0,   1,   0,   58,  92,
                               0, 7, 0, 0, 64, 'N', 'N', 'N', 'N', 1};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(chart->ints[i], ints[i]) << i;
}

TEST_F(HandOver, FirstChartAndRedrawOnTheSameChartSpec) {
  // A first chart: no blocks yet, so the host's layout is read and the ChartSpec's pushed.
  ChartSpecView s = description();
  ASSERT_EQ(s.elementBlock(), 0u);
  ASSERT_EQ(BeginChart(0, 5), 1);
  EXPECT_EQ(s.axisFontSize(0), host::kDefaultChartFontSize);
  EXPECT_EQ(store().layoutSubmissions(), 1);
  ChartBuilder().chartTitle = "Title";
  PlaceTitleLines();
  AddText("label", element_kind::kAxisLabels1, 0.5, -0.03, 0.0);
  AddStyledText("user note", 0.2, 0.8, 0.0, 12, 0, 0, 5, 1);
  HandOverChart(nullptr, 0);
  ASSERT_NE(store().Find(1), nullptr);

  // A redraw: the old chart is discarded, drawing elements come back, texts are written anew.
  ASSERT_EQ(BeginChart(0, 5), 2);
  EXPECT_EQ(store().discarded(), std::vector<int>{1});
  EXPECT_EQ(store().Find(1), nullptr);
  EXPECT_EQ(ChartBuilder().loadedElementCount, 2);  // the title and the styled text
  ChartBuilder().chartTitle = "Title again";
  PlaceTitleLines();  // kind 1 is loaded already: nothing added
  AddText("label", element_kind::kAxisLabels1, 0.5, -0.03, 0.0);
  AddStyledText("added twice?", 0.5, 0.5, 0.0, 0, 0, 0, 5, 1);  // not on a loaded chart
  HandOverChart(nullptr, 0);
  const host::StoredChart* redraw = store().Find(2);
  ASSERT_NE(redraw, nullptr);
  EXPECT_EQ(redraw->textsOfKind(element_kind::kTitle), std::vector<std::string>{"Title"});
  EXPECT_EQ(redraw->textsOfKind(element_kind::kStyledText), std::vector<std::string>{"user note"});
  EXPECT_EQ(redraw->textsOfKind(element_kind::kAxisLabels1), std::vector<std::string>{"label"});
  EXPECT_EQ(redraw->elementCount(), 3);
  EXPECT_TRUE(testing_support::NoBlockLocked());
}

TEST_F(HandOver, RedrawKeepsTheAxesTheUserFixed) {
  ASSERT_NE(BeginChart(0, 0), 0);
  HandOverChart(nullptr, 0);
  ChartSpecView s = description();
  s.axisLocked(0) = 1;
  s.axisSet(0) = 1;
  s.axisMin(0) = 5.0;
  s.axisLength(0) = 10.0;
  s.logScale(0) = 1;
  s.axisSet(1) = 1;
  s.axisMin(1) = 5.0;
  ASSERT_NE(BeginChart(0, 0), 0);
  EXPECT_EQ(s.axisLocked(0), 1);
  EXPECT_EQ(s.axisSet(0), 1);
  EXPECT_EQ(s.axisMin(0), 5.0);
  EXPECT_EQ(s.axisLength(0), 10.0);
  EXPECT_EQ(s.logScale(0), 1);
  // The axis the user did not fix is scaled afresh.
  EXPECT_EQ(s.axisSet(1), 0);
  EXPECT_EQ(s.axisMin(1), 0.0);
  HandOverChart(nullptr, 0);
}

TEST_F(HandOver, ChartWithoutElementsIsHandedOverWithZeroCounts) {
  ASSERT_NE(BeginChart(0, 0), 0);
  HandOverChart(nullptr, 0);
  const host::StoredChart* chart = store().Find(1);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->elementCount(), 0);
  EXPECT_EQ(chart->pointCount(), 0);
  EXPECT_EQ(chart->streamElementCount(), 0);
  // And a second hand-over without a chart open gives the host nothing.
  HandOverChart(nullptr, 0);
  EXPECT_EQ(store().submissions(), 1);
}

TEST_F(HandOver, StringsAreCutAtEightyCharacters) {
  ASSERT_NE(BeginChart(0, 0), 0);
  const std::string eighty(80, 'x');
  const std::string eightyOne = std::string(80, 'y') + "z";
  AddStyledText(eighty, 0.1, 0.1, 0.0, 0, 0, 0, -999, 1);
  AddStyledText(eightyOne, 0.2, 0.2, 0.0, 0, 0, 0, -999, 1);
  SetTextLine(eightyOne, 1);
  SetTextLine("next line", 2);
  HandOverChart(nullptr, 0);
  const host::StoredChart* chart = store().Find(1);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->text(0), eighty);
  EXPECT_EQ(chart->text(1), std::string(80, 'y'));
  EXPECT_EQ(chart->pointValue(1, 3), 80.0);  // the length never claims more than the slot
  EXPECT_EQ(chart->textLine(1), std::string(80, 'y'));
  EXPECT_EQ(chart->textLine(2), "next line");

  // Loaded again, each string keeps its own 80 characters.
  ASSERT_NE(BeginChart(0, 0), 0);
  ASSERT_EQ(ChartBuilder().lists.strings.size(), 2u);
  EXPECT_EQ(ChartBuilder().lists.strings[1], std::string(80, 'y'));
  HandOverChart(nullptr, 0);
}

TEST_F(HandOver, HeadingTextBecomesAStyledTextAboveThePlot) {
  description().Int(layout::kHeadingStyle1) = 16;
  ASSERT_NE(BeginChart(0, 0), 0);
  ChartBuilder().headingText = "Heading";
  HandOverChart(nullptr, 0);
  const host::StoredChart* chart = store().Find(1);
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->elementCount(), 1);
  EXPECT_EQ(chart->elementKind(0), element_kind::kStyledText);
  EXPECT_EQ(chart->elementWord(0, 6), element_kind::kHeadingRole);
  EXPECT_NEAR(chart->pointValue(0, 1), 1.05, 1e-4);
  EXPECT_TRUE(ChartBuilder().headingText.empty());
}

TEST_F(HandOver, EveryAllocationFailingInTurnShowsMessage1001OrHandsOver) {
  // One chart with texts and streams; the k-th allocation of it fails.
  auto build = [] {
    if (BeginChart(0, 3) == 0) return;
    ChartBuilder().chartTitle = "T";
    PlaceTitleLines();
    SetAxisRange(1, 0.0, 1.0, 'N');
    LayoutAxis(1, kAutomaticAxisStyle, 1);
    HandOverChart(nullptr, 0);
  };
  int failuresSeen = 0;
  for (int k = 1;; ++k) {
    ReleaseCharts();
    Use(0, 8);
    const int submitted = store().submissions();
    driver.messages.clear();
    platform::FailAllocationAt(k);
    build();
    const bool failed = platform::AllocationsSinceInjection() >= k;
    platform::FailAllocationAt(0);
    ASSERT_TRUE(testing_support::NoBlockLocked()) << "allocation " << k;
    if (!failed) break;  // every allocation of the chart has been made to fail
    const bool message = !driver.messages.empty();
    if (message) {
      ++failuresSeen;
      EXPECT_EQ(driver.messages,
                std::vector<std::string>{LoadResString(string_ids::kChartOutOfMemory)});
      EXPECT_EQ(store().submissions(), submitted) << "allocation " << k << " handed a chart over";
    } else {
      // The layout exchange gives up silently; the chart itself is still drawn.
      EXPECT_EQ(store().submissions(), submitted + 1) << "allocation " << k;
    }
    ASSERT_LT(k, 50);
  }
  // Both text-line blocks and the three content blocks.
  EXPECT_EQ(failuresSeen, 5);
  ReleaseCharts();
  EXPECT_EQ(testing_support::LiveBlocks(), liveBlocksAtStart);
}

}  // namespace
