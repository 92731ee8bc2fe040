// View of an AnalysisRecord that belongs to a sample size instance.
#pragma once

#include "modules/samplesize/record_layout.h"
#include "modules/samplesize/sample_size.h"
#include "plugin/analysis_record.h"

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

  // The options as plain values, and back.
  SampleSizeInputs options() const {
    SampleSizeInputs o;
    o.mean = mean();
    o.standardDeviation = standardDeviation();
    o.proportion = proportion();
    o.poissonMean = poissonMean();
    o.parameterKind = parameterKind();
    o.confidencePercent = confidencePercent();
    o.difference = difference();
    o.absolutePrecision = absolutePrecision();
    o.relativePrecisionPercent = relativePrecisionPercent();
    o.powerPercent = powerPercent();
    o.givenSize = givenSize();
    o.sidedness = sidedness();
    o.sizingGoal = sizingGoal();
    return o;
  }
  void setOptions(const SampleSizeInputs& o) const {
    mean() = o.mean;
    standardDeviation() = o.standardDeviation;
    proportion() = o.proportion;
    poissonMean() = o.poissonMean;
    parameterKind() = o.parameterKind;
    confidencePercent() = o.confidencePercent;
    difference() = o.difference;
    absolutePrecision() = o.absolutePrecision;
    relativePrecisionPercent() = o.relativePrecisionPercent;
    powerPercent() = o.powerPercent;
    givenSize() = o.givenSize;
    sidedness() = o.sidedness;
    sizingGoal() = o.sizingGoal;
  }

 private:
  FieldRef<std::int32_t> Int(std::uint32_t offset) const { return At<std::int32_t>(offset); }
  FieldRef<double> Real(std::uint32_t offset) const { return At<double>(offset); }
};
