// View of an AnalysisRecord: the host-owned record of one analysis instance.
#pragma once

#include <cstdint>

#include "statmods/plugin/field_ref.h"
#include "statmods/plugin/layout.h"

#include "statmods/common/blocks.h"

// One 40-byte column description: a variable of the host's data or a work block.
class ColumnEntryView : public ByteView {
 public:
  using ByteView::ByteView;
  FieldRef<Handle> name() const { return At<Handle>(record_layout::kColumnName); }
  FieldRef<Handle> data() const { return At<Handle>(record_layout::kColumnData); }
  FieldRef<double> rangeLow() const { return At<double>(record_layout::kColumnRangeLow); }
  FieldRef<double> rangeHigh() const { return At<double>(record_layout::kColumnRangeHigh); }
  FieldRef<char> kind() const { return At<char>(record_layout::kColumnKind); }
  FieldRef<std::int32_t> textWidth() const {
    return At<std::int32_t>(record_layout::kColumnTextWidth);
  }
};

// The part of the record common to all modules.
class AnalysisRecordView : public ByteView {
 public:
  using ByteView::ByteView;

  // Stale flag of output type t is element t - 1 (types 1 to 14).
  FieldRef<std::int32_t> outputStale(int element) const {
    return At<std::int32_t>(record_layout::kOutputStale + 4u * element);
  }
  FieldRef<std::int32_t> computedOnce() const {
    return At<std::int32_t>(record_layout::kComputedOnce);
  }
  FieldRef<std::int32_t> slotNumber() const { return At<std::int32_t>(record_layout::kSlotNumber); }
  ColumnEntryView column(int index) const {
    return ColumnEntryView(base() + record_layout::kColumns +
                           record_layout::kColumnEntrySize * static_cast<std::uint32_t>(index));
  }
  FieldRef<std::int32_t> typeCode() const { return At<std::int32_t>(record_layout::kTypeCode); }
  FieldRef<std::int32_t> auxFlag() const { return At<std::int32_t>(record_layout::kAuxFlag); }
  FieldRef<std::int32_t> hostSetting1() const {
    return At<std::int32_t>(record_layout::kHostSetting1);
  }
  FieldRef<std::int32_t> hostSetting2() const {
    return At<std::int32_t>(record_layout::kHostSetting2);
  }
  FieldRef<std::int32_t> caseCount() const { return At<std::int32_t>(record_layout::kCaseCount); }
  FieldRef<std::int32_t> statusCode() const { return At<std::int32_t>(record_layout::kStatusCode); }
  FieldRef<std::int32_t> resetWord() const { return At<std::int32_t>(record_layout::kResetWord); }
  FieldRef<std::int32_t> chartOption() const {
    return At<std::int32_t>(record_layout::kChartOption);
  }
  FieldRef<Handle> auxBlock() const { return At<Handle>(record_layout::kAuxBlock); }
  FieldRef<std::int32_t> chartNumbers(int outputType) const {
    return At<std::int32_t>(record_layout::kChartNumbers + 4u * outputType);
  }
  FieldRef<std::int32_t> factorCount() const {
    return At<std::int32_t>(record_layout::kFactorCount);
  }
  FieldRef<std::int32_t> newInstanceWord() const {
    return At<std::int32_t>(record_layout::kNewInstanceWord);
  }
  FieldRef<std::int32_t> resultTag() const { return At<std::int32_t>(record_layout::kResultTag); }
  FieldRef<std::int32_t> resultSubTag() const {
    return At<std::int32_t>(record_layout::kResultSubTag);
  }
};
