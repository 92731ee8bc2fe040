#include "modules/samplesize/record_options.h"

#include "modules/samplesize/option_fields.h"

SampleSizeInputs ReadOptions(const SampleSizeRecordView& record) {
  SampleSizeInputs o;
  for (const RealOptionField& field : kRealOptionFields) {
    o.*field.member = record.realAt(field.recordOffset);
  }
  for (const IntOptionField& field : kIntOptionFields) {
    o.*field.member = record.intAt(field.recordOffset);
  }
  return o;
}

void WriteOptions(const SampleSizeRecordView& record, const SampleSizeInputs& o) {
  for (const RealOptionField& field : kRealOptionFields) {
    record.realAt(field.recordOffset) = o.*field.member;
  }
  for (const IntOptionField& field : kIntOptionFields) {
    record.intAt(field.recordOffset) = o.*field.member;
  }
}
