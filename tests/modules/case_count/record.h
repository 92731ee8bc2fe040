// View of an AnalysisRecord that belongs to a case count instance.
#pragma once

#include "statmods/modules/case_count/record_layout.h"
#include "statmods/plugin/analysis_record.h"

class CaseCountRecordView : public AnalysisRecordView {
 public:
  using AnalysisRecordView::AnalysisRecordView;

  ColumnEntryView countedColumn() const { return column(case_count_layout::kCountedColumn); }
  FieldRef<Handle> presentFlags() const {
    return column(case_count_layout::kPresentFlagsColumn).data();
  }
  FieldRef<std::int32_t> presentCount() const {
    return At<std::int32_t>(case_count_layout::kPresentCount);
  }
};
