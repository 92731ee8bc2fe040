// The record adapter of the computation: the options of the instance in a slot in, the size
// and the status out; and the results of a record for its outputs.
#include "modules/samplesize/record.h"
#include "modules/samplesize/record_options.h"
#include "modules/samplesize/sample_size.h"
#include "modules/samplesize/sample_size_module.h"
#include "plugin/library_state.h"

void ComputeSampleSize(int slot) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return;
  SampleSizeRecordView record(SlotTable[slot]);
  const SampleSizeResult result = SizeSample(ReadOptions(record));
  record.sampleSize() = result.sampleSize;
  if (result.status != 0) record.statusCode() = result.status;
}

SampleSizeResults RecordResults(const SampleSizeRecordView& record) {
  SampleSizeResult published;
  published.sampleSize = record.sampleSize();
  published.status = record.statusCode();
  return DescribeSampleSize(ReadOptions(record), published);
}
