// Every ChartSpec field the builder reaches, at the offset the host expects; and the layout and
// frame blocks carrying the host's fields both ways.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chart/chart_description.h"
#include "chart/layout_block.h"
#include "chart/layout_exchange.h"

namespace {

// One row of the table below: the offset an accessor or layout constant yields, the literal offset
// it has to have, and a name that only serves the failure message.
struct Offset {
  const char* field;
  std::uint32_t actual;
  std::uint32_t expected;
};

// The expected offsets are literal numbers, so a field that moves fails here even when the
// accessors still agree among themselves.
TEST(ChartSpecOffsets, EveryFieldSitsWhereTheHostReadsIt) {
  // The buffer reaches past the highest offset in the table, 0xE23.
  std::vector<std::uint8_t> bytes(0x1000, 0);
  ChartSpecView s(bytes.data());
  // Arrays checked at two indices pin their stride as well as their start. Minimum and length
  // alternate, so axisMin(3) is at 0x120 + 3 * 0x10 = 0x150. The ticks of an axis are a count and
  // 41 doubles, 8 + 328 = 0x150 bytes, which is the step from tickCount(0) at 0x7D8 to
  // tickCount(1) at 0x928. Label slots are numbered from 1 and take five ints, 20 bytes, each.
  const Offset offsets[] = {
      {"windowHandle", s.windowHandle().offset(), 0x00},
      {"chartNumber", s.chartNumber().offset(), 0x04},
      {"tick count word 0", s.tickCountWord(0).offset(), 0x18},
      {"minor ticks axis 1", s.minorTickCount(0).offset(), 0x1C},
      {"minor ticks axis 2", s.minorTickCount(1).offset(), 0x20},
      {"intervals axis 1", s.intervalCount(0).offset(), 0x24},
      {"intervals axis 2", s.intervalCount(1).offset(), 0x28},
      {"labelSlot[1] id", s.labelSlot(1, 0).offset(), 0x2C},
      {"labelSlot[2] format", s.labelSlot(2, 2).offset(), 0x40 + 8},
      {"labelSlot[4] option", s.labelSlot(4, 4).offset(), 0x2C + 60 + 16},
      {"frameStyle", s.frameStyle().offset(), 0x7C},
      {"layoutMode", s.layoutMode().offset(), 0x88},
      {"title raise", chart_spec_layout::kTitleRaiseLines, 0x8C},
      {"title raise extra", chart_spec_layout::kTitleRaiseExtra, 0x90},
      {"logScale[0]", s.logScale(0).offset(), 0x98},
      {"logScale[3]", s.logScale(3).offset(), 0xA4},
      {"axis line switch 1", chart_spec_layout::kAxisLineSwitch, 0xB4},
      {"minor ticks on 1", chart_spec_layout::kMinorTicksOn, 0xC0},
      {"autoScale[0]", s.autoScale(0).offset(), 0xCC},
      {"autoScale[3]", s.autoScale(3).offset(), 0xD8},
      {"labelAngle", s.labelAngle().offset(), 0x118},
      {"axisMin[0]", s.axisMin(0).offset(), 0x120},
      {"axisLength[0]", s.axisLength(0).offset(), 0x128},
      {"axisMin[3]", s.axisMin(3).offset(), 0x150},
      {"axisLength[3]", s.axisLength(3).offset(), 0x158},
      {"line gap", chart_spec_layout::kLineGap, 0x4A4},
      {"axis font size 1", s.axisFontSize(0).offset(), 0x4B4},
      {"heading style 1", chart_spec_layout::kHeadingStyle1, 0x4E8},
      {"heading style 2", chart_spec_layout::kHeadingStyle2, 0x538},
      {"heading style 3", chart_spec_layout::kHeadingStyle3, 0x588},
      {"style text", chart_spec_layout::kStyleText, 0x634},
      {"styled text words", chart_spec_layout::kStyledTextWords, 0x754},
      {"axisLocked[0]", s.axisLocked(0).offset(), 0x774},
      {"axisLocked[3]", s.axisLocked(3).offset(), 0x780},
      {"requestedRange[0] min", s.requestedRange(0, 0).offset(), 0x788},
      {"requestedRange[3] max", s.requestedRange(3, 1).offset(), 0x7C0},
      {"axisSet[0]", s.axisSet(0).offset(), 0x7C8},
      {"axisSet[3]", s.axisSet(3).offset(), 0x7D4},
      {"tickCount[0]", s.tickCount(0).offset(), 0x7D8},
      {"tickCount[1]", s.tickCount(1).offset(), 0x928},
      {"tickCount[2]", s.tickCount(2).offset(), 0xA78},
      {"tickCount[3]", s.tickCount(3).offset(), 0xBC8},
      {"ticks[0][0]", s.ticks(0, 0).offset(), 0x7E0},
      {"ticks[1][0]", s.ticks(1, 0).offset(), 0x930},
      {"ticks[2][0]", s.ticks(2, 0).offset(), 0xA80},
      {"ticks[3][40]", s.ticks(3, 40).offset(), 0xBD0 + 320},
      {"axisDivisor[0]", s.axisDivisor(0).offset(), 0xD18},
      {"axisDivisor[3]", s.axisDivisor(3).offset(), 0xD30},
      {"element block", s.elementBlock().offset(), 0xD38},
      {"string block", s.stringBlock().offset(), 0xD3C},
      {"point block", s.pointBlock().offset(), 0xD40},
      {"text-line block", s.textLineBlock().offset(), 0xD44},
      {"text-line lengths", s.textLineLengths().offset(), 0xD48},
      {"elementCount", s.elementCount().offset(), 0xD4C},
      {"stringCount", s.stringCount().offset(), 0xD50},
      {"pointCount", s.pointCount().offset(), 0xD54},
      {"layout word D58", chart_spec_layout::kLayoutWordD58, 0xD58},
      {"layout word D64", chart_spec_layout::kLayoutWordD64, 0xD64},
      {"chart state word 0", s.chartStateWord(0).offset(), 0xD88},
      {"chart state word 3", s.chartStateWord(3).offset(), 0xD94},
      {"caseCount", s.caseCount().offset(), 0xD98},
      {"chart value 0", s.chartValue(0).offset(), 0xDA0},
      {"chart value 11", s.chartValue(11).offset(), 0xDF8},
      {"axisUnit[0]", s.axisUnit(0).offset(), 0xE20},
      {"axisUnit[3]", s.axisUnit(3).offset(), 0xE23},
  };
  // A mismatch does not end the loop, so one run names all the fields that moved.
  for (const Offset& o : offsets) EXPECT_EQ(o.actual, o.expected) << o.field;
}

// Each case pairs a byte offset in the ChartSpec with one in the layout block, or with -1 for a
// field the block does not hold. Characters widen to ints: 0xE23 lies 3 bytes after 0xE20 but 12
// bytes after it in the block, 0xA30 against 0xA24. The block does not follow the order of the
// ChartSpec either: 0xD64 goes to 0x9FC, ahead of 0xD5C at 0xA04.
TEST(ChartSpecOffsets, LayoutBlockCarriesFieldsAtTheirBlockOffsets) {
  const struct {
    std::uint32_t chartOffset;
    long block;
  } cases[] = {
      {0x008, 0x000}, {0x010, 0x004}, {0x014, 0x008}, {0x07C, 0x00C}, {0x084, 0x014},
      {0x0A8, 0x018}, {0x0C8, 0x038}, {0x08C, 0x03C}, {0x094, 0x044}, {0x0DC, 0x048},
      {0x2C0, 0x04C}, {0x450, 0x1DC}, {0x180, 0x22C}, {0x2BC, 0x368}, {0x4A0, 0x36C},
      {0x4B4, 0x380}, {0x5E4, 0x4AC}, {0x630, 0x4F8}, {0x634, 0x4FC}, {0x773, 0x9F8},
      {0xD64, 0x9FC}, {0xD5C, 0xA04}, {0x774, 0xA08}, {0x780, 0xA14}, {0x118, 0xA18},
      {0x11C, 0xA1C}, {0x00C, 0xA20}, {0xE20, 0xA24}, {0xE23, 0xA30}, {0x5E0, 0xA34},
      {0x004, -1},    {0x120, -1},    {0xD60, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(layout_block::BlockOffsetOf(c.chartOffset), c.block) << std::hex << c.chartOffset;
  }
}

TEST(ChartSpecOffsets, LayoutAndFrameBlocksRoundTripOnlyTheCarriedFields) {
  // The target starts as 0xEE throughout, so a write outside the carried fields can be seen
  // afterwards.
  std::vector<std::uint8_t> source(0x1000), target(0x1000, 0xEE);
  // Since 7 is odd, any 256 neighbouring bytes all differ, and a field copied from a slightly
  // wrong place does not match by chance.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 7 + 3);
  std::vector<std::int32_t> layout(layout_block::kLayoutBlockBytes / 4, 0);
  std::vector<double> frame(layout_block::kFrameBlockBytes / 8, 0.0);
  WriteLayoutBlocks(ChartSpecView(source.data()), layout.data(), frame.data());
  // Characters travel one per int, sign-extended.
  EXPECT_EQ(layout[0x4FC / 4], static_cast<signed char>(source[0x634]));
  // The pattern puts 0xF8 at 0xE23, so this int has to be -8 and not 248. The character checked
  // before it is 0x6F, where the sign makes no difference.
  EXPECT_EQ(layout[0xA24 / 4 + 3], static_cast<signed char>(source[0xE23]));
  ReadLayoutBlocks(ChartSpecView(target.data()), layout.data(), frame.data());

  // Marks the ChartSpec bytes that the run tables claim, in ChartSpec offsets and not block
  // offsets.
  std::vector<bool> carried(0x1000, false);
  for (const auto& run : layout_block::kIntRuns) {
    for (std::uint32_t b = 0; b < 4 * run.count; ++b) carried[run.chartOffset + b] = true;
  }
  // A character takes one byte here, although it fills a whole int in the layout block.
  for (const auto& run : layout_block::kCharRuns) {
    for (std::uint32_t b = 0; b < run.count; ++b) carried[run.chartOffset + b] = true;
  }
  for (const auto& run : layout_block::kDoubleRuns) {
    for (std::uint32_t b = 0; b < 8 * run.count; ++b) carried[run.chartOffset + b] = true;
  }
  // The marks come from the same tables the copying is described by, so a run dropped from a table
  // would pass the loop unnoticed. The total against fixed numbers, 1320 + 324 + 120 = 1764 bytes,
  // catches that, and also runs that overlap, because a byte is counted once.
  int carriedBytes = 0;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (carried[i]) {
      ++carriedBytes;
      ASSERT_EQ(target[i], source[i]) << "carried byte 0x" << std::hex << i;
    } else {
      ASSERT_EQ(target[i], 0xEE) << "byte 0x" << std::hex << i << " is not the host's to set";
    }
  }
  // 330 ints with 324 characters, and 15 doubles.
  EXPECT_EQ(carriedBytes, 330 * 4 + 324 + 15 * 8);
}

}  // namespace
