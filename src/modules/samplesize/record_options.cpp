#include "modules/samplesize/record_options.h"

SampleSizeInputs ReadOptions(const SampleSizeRecordView& record) {
  SampleSizeInputs o;
  o.mean = record.mean();
  o.standardDeviation = record.standardDeviation();
  o.proportion = record.proportion();
  o.poissonMean = record.poissonMean();
  o.parameterKind = record.parameterKind();
  o.confidencePercent = record.confidencePercent();
  o.difference = record.difference();
  o.absolutePrecision = record.absolutePrecision();
  o.relativePrecisionPercent = record.relativePrecisionPercent();
  o.powerPercent = record.powerPercent();
  o.givenSize = record.givenSize();
  o.sidedness = record.sidedness();
  o.sizingGoal = record.sizingGoal();
  return o;
}
void WriteOptions(const SampleSizeRecordView& record, const SampleSizeInputs& o) {
  record.mean() = o.mean;
  record.standardDeviation() = o.standardDeviation;
  record.proportion() = o.proportion;
  record.poissonMean() = o.poissonMean;
  record.parameterKind() = o.parameterKind;
  record.confidencePercent() = o.confidencePercent;
  record.difference() = o.difference;
  record.absolutePrecision() = o.absolutePrecision;
  record.relativePrecisionPercent() = o.relativePrecisionPercent;
  record.powerPercent() = o.powerPercent;
  record.givenSize() = o.givenSize;
  record.sidedness() = o.sidedness;
  record.sizingGoal() = o.sizingGoal;
}
