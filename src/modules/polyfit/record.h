// View of an AnalysisRecord that belongs to a polynomial fit instance: the fields its output
// explanations read.
#pragma once

#include "statmods/modules/polyfit/record_layout.h"
#include "statmods/plugin/analysis_record.h"

class PolyfitRecordView : public AnalysisRecordView {
 public:
  using AnalysisRecordView::AnalysisRecordView;

  FieldRef<std::int32_t> fitKind() const { return At<std::int32_t>(polyfit_layout::kFitKind); }
  // The option word of output 10, 11 or 12 (index 0, 1 or 2).
  FieldRef<std::int32_t> outputOption(int index) const {
    return At<std::int32_t>(polyfit_layout::kOutputOption + 4u * static_cast<std::uint32_t>(index));
  }
  FieldRef<std::int32_t> degree() const { return At<std::int32_t>(polyfit_layout::kDegree); }
  FieldRef<double> bandLevel() const { return At<double>(polyfit_layout::kBandLevel); }
  FieldRef<double> output4Value() const { return At<double>(polyfit_layout::kOutput4Value); }
  FieldRef<double> spreadValue() const { return At<double>(polyfit_layout::kSpreadValue); }
  FieldRef<double> countValue() const { return At<double>(polyfit_layout::kCountValue); }
  FieldRef<double> checkValue() const { return At<double>(polyfit_layout::kCheckValue); }
  FieldRef<double> fitValue4() const { return At<double>(polyfit_layout::kFitValue4); }
  // Term i of 0..kMaxDegree; the caller keeps i in that range.
  FieldRef<double> coefficients(int i) const {
    return At<double>(polyfit_layout::kCoefficients + 8u * static_cast<std::uint32_t>(i));
  }
  FieldRef<std::int32_t> secondTestCount() const {
    return At<std::int32_t>(polyfit_layout::kSecondTestCount);
  }
  FieldRef<std::int32_t> extraCount7() const {
    return At<std::int32_t>(polyfit_layout::kExtraCount7);
  }
  FieldRef<std::int32_t> markedCount7() const {
    return At<std::int32_t>(polyfit_layout::kMarkedCount7);
  }
  FieldRef<std::int32_t> markedSubCount7() const {
    return At<std::int32_t>(polyfit_layout::kMarkedSubCount7);
  }
  FieldRef<std::int32_t> markedCount6() const {
    return At<std::int32_t>(polyfit_layout::kMarkedCount6);
  }
  FieldRef<std::int32_t> markedSubCount6() const {
    return At<std::int32_t>(polyfit_layout::kMarkedSubCount6);
  }
  FieldRef<std::int32_t> bandSwitch1() const {
    return At<std::int32_t>(polyfit_layout::kBandSwitch1);
  }
  FieldRef<std::int32_t> bandSwitch2() const {
    return At<std::int32_t>(polyfit_layout::kBandSwitch2);
  }
  FieldRef<double> fitValue1() const { return At<double>(polyfit_layout::kFitValue1); }
  FieldRef<double> fitValue2() const { return At<double>(polyfit_layout::kFitValue2); }
  FieldRef<double> fitSignificance() const { return At<double>(polyfit_layout::kFitSignificance); }
  FieldRef<double> secondSignificance() const {
    return At<double>(polyfit_layout::kSecondSignificance);
  }
  FieldRef<double> fitValue3() const { return At<double>(polyfit_layout::kFitValue3); }
  FieldRef<double> termSignificance(int i) const {
    return At<double>(polyfit_layout::kTermSignificance + 8u * static_cast<std::uint32_t>(i));
  }
  FieldRef<double> output7Value() const { return At<double>(polyfit_layout::kOutput7Value); }
};
