// View of a ChartSpec: the host-owned chart description that the chart builder fills.
//
// Fields at fixed byte offsets (little-endian; ints and handles 32-bit, doubles IEEE binary64).
// Axes are indexed a = 0..3 for axes 1 to 4. Fields that the builder only carries between the
// ChartSpec and the host (layout words, style tables, style text, frame geometry) are reached
// through Int, Double and Char at their offsets; layout_block.h lists them.
#pragma once

#include <cstdint>

#include "statmods/common/blocks.h"
#include "statmods/plugin/field_ref.h"

namespace chart_spec_layout {

constexpr std::uint32_t kMinimumSize = 0x0E24;

constexpr std::uint32_t kWindowHandle = 0x000;
constexpr std::uint32_t kChartNumber = 0x004;
constexpr std::uint32_t kLayoutWord08 = 0x008;
constexpr std::uint32_t kLayoutWord0C = 0x00C;
constexpr std::uint32_t kLayoutWord10 = 0x010;
constexpr std::uint32_t kLayoutWord14 = 0x014;

// Tick counts: one word the builder leaves alone, the minor-tick counts of axes 1 and 2, the
// interval counts of axes 1 and 2.
constexpr std::uint32_t kTickCounts = 0x018;      // 5 ints
constexpr std::uint32_t kMinorTickCount = 0x01C;  // + 4a, a = 0..1
constexpr std::uint32_t kIntervalCount = 0x024;   // + 4a, a = 0..1
constexpr int kTickCountWords = 5;

// Label descriptor of axis k = 1..4: five ints at 0x2C + 20(k-1).
constexpr std::uint32_t kLabelSlots = 0x02C;
constexpr std::uint32_t kLabelSlotSize = 20;
constexpr int kLabelAxisId = 0;
constexpr int kLabelInUse = 1;
constexpr int kLabelFormat = 2;
constexpr int kLabelIntervals = 3;
constexpr int kLabelOption = 4;

constexpr std::uint32_t kFrameStyle = 0x07C;
constexpr std::uint32_t kLayoutWord80 = 0x080;
constexpr std::uint32_t kLayoutWord84 = 0x084;
constexpr std::uint32_t kLayoutMode = 0x088;
constexpr std::uint32_t kTitleRaiseLines = 0x08C;  // text heights the title lines are raised by
constexpr std::uint32_t kTitleRaiseExtra = 0x090;  // further text heights, when 0xB4 is -1
constexpr std::uint32_t kLayoutWord94 = 0x094;
constexpr std::uint32_t kLogScale = 0x098;        // + 4a
constexpr std::uint32_t kLayoutWordsA8 = 0x0A8;   // 9 ints, 0xA8..0xC8
constexpr std::uint32_t kAxisLineSwitch = 0x0B4;  // + 4a, a = 0..1: axis line or grid of axis a+1
constexpr std::uint32_t kMinorTicksOn = 0x0C0;    // + 4a, a = 0..1
constexpr std::uint32_t kAutoScale = 0x0CC;       // + 4a
constexpr std::uint32_t kLayoutWordDC = 0x0DC;
constexpr std::uint32_t kFrameGeometryE0 = 0x0E0;  // 7 doubles
constexpr std::uint32_t kLabelAngle = 0x118;
constexpr std::uint32_t kLayoutWord11C = 0x11C;
constexpr std::uint32_t kAxisMin = 0x120;     // + 16a
constexpr std::uint32_t kAxisLength = 0x128;  // + 16a
constexpr std::uint32_t kAxisStride = 16;
constexpr std::uint32_t kFrameGeometry160 = 0x160;  // 4 doubles

// Style tables: fifteen tables of 20 ints, fourteen from 0x180 and the last at 0x5E4, with a
// layout word at 0x5E0 between them.
constexpr std::uint32_t kStyleTables = 0x180;
constexpr std::uint32_t kStyleTableSize = 80;
constexpr std::uint32_t kLastStyleTable = 0x5E4;
constexpr std::uint32_t kLayoutWord5E0 = 0x5E0;
constexpr std::uint32_t kLineGap = 0x4A4;       // line gap of the title lines
constexpr std::uint32_t kAxisFontSize = 0x4B4;  // + 4a
constexpr std::uint32_t kHeadingStyle1 = 0x4E8;
constexpr std::uint32_t kHeadingStyle2 = 0x538;
constexpr std::uint32_t kHeadingStyle3 = 0x588;

constexpr std::uint32_t kStyleText = 0x634;  // 320 chars
constexpr std::uint32_t kStyleTextLength = 320;
constexpr std::uint32_t kStyledTextWords = 0x754;  // 16 bytes, read as four words

constexpr std::uint32_t kAxisLocked = 0x774;      // + 4a
constexpr std::uint32_t kRequestedRange = 0x788;  // + 16a: minimum, maximum
constexpr std::uint32_t kAxisSet = 0x7C8;         // + 4a

// Tick positions: per axis a double count and 41 doubles, 0x150 bytes per axis.
constexpr std::uint32_t kTickCount = 0x7D8;  // + 0x150 a
constexpr std::uint32_t kTicks = 0x7E0;      // + 0x150 a
constexpr std::uint32_t kTickStride = 0x150;
constexpr int kMaxTicks = 41;

constexpr std::uint32_t kAxisDivisor = 0xD18;  // + 8a

constexpr std::uint32_t kElementBlock = 0xD38;
constexpr std::uint32_t kStringBlock = 0xD3C;
constexpr std::uint32_t kPointBlock = 0xD40;
constexpr std::uint32_t kTextLineBlock = 0xD44;
constexpr std::uint32_t kTextLineLengths = 0xD48;
constexpr std::uint32_t kElementCount = 0xD4C;
constexpr std::uint32_t kStringCount = 0xD50;
constexpr std::uint32_t kPointCount = 0xD54;
constexpr std::uint32_t kLayoutWordD58 = 0xD58;  // 3 ints, 0xD58..0xD60
constexpr std::uint32_t kLayoutWordD64 = 0xD64;
constexpr std::uint32_t kFrameGeometryD68 = 0xD68;  // 4 doubles
constexpr std::uint32_t kChartStateWords = 0xD88;   // 4 ints
constexpr std::uint32_t kCaseCount = 0xD98;
constexpr std::uint32_t kChartValues = 0xDA0;  // 12 doubles
constexpr int kChartValueCount = 12;
constexpr std::uint32_t kAxisUnit = 0xE20;  // + a

constexpr int kAxisCount = 4;

// Blocks the ChartSpec names.
constexpr std::uint32_t kElementBytes = 44;  // 11 ints
constexpr std::uint32_t kPointBytes = 64;    // 8 doubles
constexpr std::uint32_t kStringBytes = 80;   // characters per string
constexpr int kTextLines = 64;
constexpr std::uint32_t kTextLineWidth = 80;
constexpr std::uint32_t kTextLineBlockBytes = 5120;
constexpr std::uint32_t kTextLineLengthBytes = 256;

}  // namespace chart_spec_layout

class ChartSpecView : public ByteView {
 public:
  using ByteView::ByteView;

  // Any 32-bit word, double or character by offset, for the fields carried for the host.
  FieldRef<std::int32_t> Int(std::uint32_t offset) const { return At<std::int32_t>(offset); }
  FieldRef<double> Double(std::uint32_t offset) const { return At<double>(offset); }
  FieldRef<char> Char(std::uint32_t offset) const { return At<char>(offset); }

  FieldRef<std::uint32_t> windowHandle() const {
    return At<std::uint32_t>(chart_spec_layout::kWindowHandle);
  }
  FieldRef<std::int32_t> chartNumber() const { return Int(chart_spec_layout::kChartNumber); }
  FieldRef<std::int32_t> tickCountWord(int i) const {
    return Int(chart_spec_layout::kTickCounts + 4u * static_cast<std::uint32_t>(i));
  }
  FieldRef<std::int32_t> minorTickCount(int a) const {
    return Int(chart_spec_layout::kMinorTickCount + 4u * static_cast<std::uint32_t>(a));
  }
  FieldRef<std::int32_t> intervalCount(int a) const {
    return Int(chart_spec_layout::kIntervalCount + 4u * static_cast<std::uint32_t>(a));
  }
  // Word `field` of the label descriptor of axis k = 1..4.
  FieldRef<std::int32_t> labelSlot(int k, int field) const {
    return Int(chart_spec_layout::kLabelSlots +
               chart_spec_layout::kLabelSlotSize * static_cast<std::uint32_t>(k - 1) +
               4u * static_cast<std::uint32_t>(field));
  }
  FieldRef<std::int32_t> frameStyle() const { return Int(chart_spec_layout::kFrameStyle); }
  FieldRef<std::int32_t> layoutMode() const { return Int(chart_spec_layout::kLayoutMode); }
  FieldRef<std::int32_t> logScale(int a) const {
    return Int(AxisWord(chart_spec_layout::kLogScale, a));
  }
  FieldRef<std::int32_t> autoScale(int a) const {
    return Int(AxisWord(chart_spec_layout::kAutoScale, a));
  }
  FieldRef<std::int32_t> labelAngle() const { return Int(chart_spec_layout::kLabelAngle); }
  FieldRef<double> axisMin(int a) const {
    return Double(chart_spec_layout::kAxisMin +
                  chart_spec_layout::kAxisStride * static_cast<std::uint32_t>(a));
  }
  FieldRef<double> axisLength(int a) const {
    return Double(chart_spec_layout::kAxisLength +
                  chart_spec_layout::kAxisStride * static_cast<std::uint32_t>(a));
  }
  FieldRef<std::int32_t> axisFontSize(int a) const {
    return Int(AxisWord(chart_spec_layout::kAxisFontSize, a));
  }
  FieldRef<std::int32_t> axisLocked(int a) const {
    return Int(AxisWord(chart_spec_layout::kAxisLocked, a));
  }
  // Element 0 (minimum) or 1 (maximum) of the range last asked for axis a+1.
  FieldRef<double> requestedRange(int a, int end) const {
    return Double(chart_spec_layout::kRequestedRange + 16u * static_cast<std::uint32_t>(a) +
                  8u * static_cast<std::uint32_t>(end));
  }
  FieldRef<std::int32_t> axisSet(int a) const {
    return Int(AxisWord(chart_spec_layout::kAxisSet, a));
  }
  FieldRef<double> tickCount(int a) const {
    return Double(chart_spec_layout::kTickCount +
                  chart_spec_layout::kTickStride * static_cast<std::uint32_t>(a));
  }
  FieldRef<double> ticks(int a, int i) const {
    return Double(chart_spec_layout::kTicks +
                  chart_spec_layout::kTickStride * static_cast<std::uint32_t>(a) +
                  8u * static_cast<std::uint32_t>(i));
  }
  FieldRef<double> axisDivisor(int a) const {
    return Double(chart_spec_layout::kAxisDivisor + 8u * static_cast<std::uint32_t>(a));
  }
  FieldRef<Handle> elementBlock() const { return At<Handle>(chart_spec_layout::kElementBlock); }
  FieldRef<Handle> stringBlock() const { return At<Handle>(chart_spec_layout::kStringBlock); }
  FieldRef<Handle> pointBlock() const { return At<Handle>(chart_spec_layout::kPointBlock); }
  FieldRef<Handle> textLineBlock() const { return At<Handle>(chart_spec_layout::kTextLineBlock); }
  FieldRef<Handle> textLineLengths() const {
    return At<Handle>(chart_spec_layout::kTextLineLengths);
  }
  FieldRef<std::int32_t> elementCount() const { return Int(chart_spec_layout::kElementCount); }
  FieldRef<std::int32_t> stringCount() const { return Int(chart_spec_layout::kStringCount); }
  FieldRef<std::int32_t> pointCount() const { return Int(chart_spec_layout::kPointCount); }
  FieldRef<std::int32_t> chartStateWord(int i) const {
    return Int(chart_spec_layout::kChartStateWords + 4u * static_cast<std::uint32_t>(i));
  }
  FieldRef<std::int32_t> caseCount() const { return Int(chart_spec_layout::kCaseCount); }
  FieldRef<double> chartValue(int i) const {
    return Double(chart_spec_layout::kChartValues + 8u * static_cast<std::uint32_t>(i));
  }
  FieldRef<char> axisUnit(int a) const {
    return Char(chart_spec_layout::kAxisUnit + static_cast<std::uint32_t>(a));
  }

 private:
  static std::uint32_t AxisWord(std::uint32_t base, int a) {
    return base + 4u * static_cast<std::uint32_t>(a);
  }
};
