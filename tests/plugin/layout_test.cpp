// Every field offset of the host objects as the views reach them: the binary interface shared
// with a host built separately.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "modules/nested/record.h"
#include "plugin/analysis_record.h"
#include "plugin/host_objects.h"

namespace {

template <typename T>
std::uint32_t Offset(const FieldRef<T>& field, const ByteView& view) {
  return static_cast<std::uint32_t>(field.address() - view.base());
}

TEST(Layout, AnalysisRecordCommonPart) {
  std::vector<std::uint8_t> bytes(0x3600);
  AnalysisRecordView r(bytes.data());
  struct Field {
    const char* name;
    std::uint32_t offset;
    std::uint32_t expected;
  };
  const Field fields[] = {
      {"outputStale[0]", Offset(r.outputStale(0), r), 0x0090},
      {"outputStale[13]", Offset(r.outputStale(13), r), 0x00C4},
      {"computedOnce", Offset(r.computedOnce(), r), 0x00CC},
      {"slotNumber", Offset(r.slotNumber(), r), 0x00D0},
      {"columns[0].name", Offset(r.column(0).name(), r), 0x00D8},
      {"typeCode", Offset(r.typeCode(), r), 0x1F78},
      {"auxFlag", Offset(r.auxFlag(), r), 0x1F7C},
      {"hostSetting1", Offset(r.hostSetting1(), r), 0x1F80},
      {"hostSetting2", Offset(r.hostSetting2(), r), 0x1F84},
      {"caseCount", Offset(r.caseCount(), r), 0x1F88},
      {"statusCode", Offset(r.statusCode(), r), 0x1F8C},
      {"resetWord", Offset(r.resetWord(), r), 0x1F90},
      {"chartOption", Offset(r.chartOption(), r), 0x1F94},
      {"auxBlock", Offset(r.auxBlock(), r), 0x2F28},
      {"chartNumbers[0]", Offset(r.chartNumbers(0), r), 0x2F38},
      {"chartNumbers[3]", Offset(r.chartNumbers(3), r), 0x2F44},
      {"factorCount", Offset(r.factorCount(), r), 0x2F48},
      {"newInstanceWord", Offset(r.newInstanceWord(), r), 0x2F4C},
      {"resultTag", Offset(r.resultTag(), r), 0x35F4},
      {"resultSubTag", Offset(r.resultSubTag(), r), 0x35F8},
  };
  for (const Field& f : fields) EXPECT_EQ(f.offset, f.expected) << f.name;
  EXPECT_GE(record_layout::kMinimumSize, 0x35FCu) << "hosts allocate records this large";
}

TEST(Layout, ColumnEntry) {
  std::vector<std::uint8_t> bytes(40);
  ColumnEntryView c(bytes.data());
  EXPECT_EQ(Offset(c.name(), c), 0u);
  EXPECT_EQ(Offset(c.data(), c), 4u);
  EXPECT_EQ(Offset(c.rangeLow(), c), 8u);
  EXPECT_EQ(Offset(c.rangeHigh(), c), 16u);
  EXPECT_EQ(Offset(c.kind(), c), 32u);
  EXPECT_EQ(Offset(c.textWidth(), c), 36u);
  // Fields laid out as handles and strings are 32-bit in every build.
  EXPECT_EQ(sizeof(Handle), 4u);
}

TEST(Layout, NestedPartOfTheRecord) {
  std::vector<std::uint8_t> bytes(0x3600);
  NestedRecordView r(bytes.data());
  struct Field {
    const char* name;
    std::uint32_t offset;
    std::uint32_t expected;
  };
  const Field fields[] = {
      {"responseColumn.data", Offset(r.responseColumn().data(), r), 0x00DC},
      {"levelLabels", Offset(r.levelLabels(), r), 0x0104},
      {"includedCases", Offset(r.includedCases(), r), 0x012C},
      {"levelCounts", Offset(r.levelCounts(), r), 0x0154},
      {"levelMeans", Offset(r.levelMeans(), r), 0x017C},
      {"levelSDs", Offset(r.levelSDs(), r), 0x01A4},
      {"meanSquares", Offset(r.meanSquares(), r), 0x01CC},
      {"sourceDf", Offset(r.sourceDf(), r), 0x01F4},
      {"emsCoefficients", Offset(r.emsCoefficients(), r), 0x021C},
      {"varianceComponents", Offset(r.varianceComponents(), r), 0x0244},
      {"residuals", Offset(r.residuals(), r), 0x026C},
      {"levelCodes[0]", Offset(r.levelCodes(0), r), 0x03FC},
      {"levelCodes[43]", Offset(r.levelCodes(43), r), 0x03FC + 40 * 43},
      {"factorColumns[0].data", Offset(r.factorColumn(0).data(), r), 0x0ADC},
      {"factorColumns[43].data", Offset(r.factorColumn(43).data(), r), 0x0ADC + 40 * 43},
      {"remarkText", Offset(r.remarkText(), r), 0x1F00},
      {"sortOrder", Offset(r.sortOrder(), r), 0x1F98},
      {"factorsUsed", Offset(r.factorsUsed(), r), 0x1F9C},
      {"meansChartFactor", Offset(r.meansChartFactor(), r), 0x1FA0},
      {"sourceCount", Offset(r.sourceCount(), r), 0x1FA4},
      {"residualChartFactor", Offset(r.residualChartFactor(), r), 0x1FC0},
      {"usedCaseCount", Offset(r.usedCaseCount(), r), 0x22C0},
      {"grandMean", Offset(r.grandMean(), r), 0x22C8},
      {"totalSS", Offset(r.totalSS(), r), 0x22D0},
      {"levelTotals[0]", Offset(r.levelTotals(0), r), 0x2310},
      {"levelTotals[2]", Offset(r.levelTotals(2), r), 0x2320},
      {"dominantSource", Offset(r.dominantSource(), r), 0x2FF0},
      {"residualsDegenerate", Offset(r.residualsDegenerate(), r), 0x2FF4},
      {"dominantPercent", Offset(r.dominantPercent(), r), 0x31F0},
  };
  for (const Field& f : fields) EXPECT_EQ(f.offset, f.expected) << f.name;
  // The last factor column ends before the remark text.
  EXPECT_LE(0x0ADCu - 4 + 40 * 44, 0x1F00u);
}

TEST(Layout, HostObjects) {
  std::vector<std::uint8_t> bytes(0x1000);
  HostMainView m(bytes.data());
  EXPECT_EQ(Offset(m.nextSlot(), m), 0x06FCu);
  EXPECT_EQ(Offset(m.slotKind(0), m), 0x0700u);
  EXPECT_EQ(Offset(m.slotKind(63), m), 0x07FCu);
  EXPECT_EQ(Offset(m.caseCount(), m), 0x0908u);
  EXPECT_EQ(Offset(m.auxFlagSource(), m), 0x090Cu);
  EXPECT_EQ(Offset(m.hostSetting1(), m), 0x0910u);
  EXPECT_EQ(Offset(m.hostSetting2(), m), 0x0914u);
  EXPECT_EQ(Offset(m.currentSlot(), m), 0x0918u);
  EXPECT_EQ(Offset(m.computedCount(), m), 0x091Cu);
  EXPECT_EQ(Offset(m.nextChartNumber(), m), 0x0920u);
  EXPECT_EQ(Offset(m.chartCountdown(), m), 0x0970u);
  EXPECT_EQ(Offset(m.pendingChart(), m), 0x0974u);
  HostDataView d(bytes.data());
  EXPECT_EQ(Offset(d.dataChanged(), d), 0x50u);
  HostWindowView w(bytes.data());
  EXPECT_EQ(Offset(w.windowHandle(), w), 0x1Cu);
  InstanceHostView i(bytes.data());
  EXPECT_EQ(Offset(i.chartKind(0), i), 0x04F4u);
  EXPECT_EQ(Offset(i.chartKind(8), i), 0x0514u);
}

TEST(Layout, FieldsReadAndWriteLittleEndianAtAnyAlignment) {
  std::vector<std::uint8_t> bytes(64, 0);
  // A view one byte into the buffer: fields are copied, never dereferenced in place.
  struct Odd : ByteView {
    using ByteView::ByteView;
    FieldRef<std::int32_t> word() const { return At<std::int32_t>(3); }
    FieldRef<double> real() const { return At<double>(9); }
  } odd(bytes.data() + 1);
  odd.word() = 0x01020304;
  odd.real() = -2.5;
  EXPECT_EQ(bytes[4], 0x04);
  EXPECT_EQ(bytes[7], 0x01);
  EXPECT_EQ(odd.word(), 0x01020304);
  EXPECT_EQ(odd.real(), -2.5);
}

}  // namespace
