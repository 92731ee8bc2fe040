// View of an AnalysisRecord that belongs to a sample size instance.
#pragma once

#include "statmods/modules/samplesize/record_layout.h"
#include "statmods/plugin/analysis_record.h"

class SampleSizeRecordView : public AnalysisRecordView {
 public:
  using AnalysisRecordView::AnalysisRecordView;

  FieldRef<std::int32_t> parameterKind() const { return Int(samplesize_layout::kParameterKind); }
  FieldRef<std::int32_t> givenSize() const { return Int(samplesize_layout::kGivenSize); }
  FieldRef<std::int32_t> sidedness() const { return Int(samplesize_layout::kSidedness); }
  FieldRef<std::int32_t> sizingGoal() const { return Int(samplesize_layout::kSizingGoal); }
  FieldRef<std::int32_t> sampleSize() const { return Int(samplesize_layout::kSampleSize); }
  FieldRef<double> mean() const { return Real(samplesize_layout::kMean); }
  FieldRef<double> standardDeviation() const { return Real(samplesize_layout::kStandardDeviation); }
  FieldRef<double> proportion() const { return Real(samplesize_layout::kProportion); }
  FieldRef<double> poissonMean() const { return Real(samplesize_layout::kPoissonMean); }
  FieldRef<double> confidencePercent() const { return Real(samplesize_layout::kConfidencePercent); }
  FieldRef<double> difference() const { return Real(samplesize_layout::kDifference); }
  FieldRef<double> absolutePrecision() const { return Real(samplesize_layout::kAbsolutePrecision); }
  FieldRef<double> relativePrecisionPercent() const {
    return Real(samplesize_layout::kRelativePrecisionPercent);
  }
  FieldRef<double> powerPercent() const { return Real(samplesize_layout::kPowerPercent); }
  FieldRef<std::int32_t> smallExpectationWarning() const {
    return Int(samplesize_layout::kSmallExpectationWarning);
  }
  FieldRef<double> achievedPrecision() const { return Real(samplesize_layout::kAchievedPrecision); }

  // A field by its offset (samplesize_layout), for the loops over the table of options.
  FieldRef<std::int32_t> intAt(std::uint32_t offset) const { return Int(offset); }
  FieldRef<double> realAt(std::uint32_t offset) const { return Real(offset); }

 private:
  FieldRef<std::int32_t> Int(std::uint32_t offset) const { return At<std::int32_t>(offset); }
  FieldRef<double> Real(std::uint32_t offset) const { return At<double>(offset); }
};
