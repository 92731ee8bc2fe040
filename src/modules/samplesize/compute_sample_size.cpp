// ComputeSampleSize: the computation of the instance in a slot, from the options in its record.
#include "modules/samplesize/record.h"
#include "modules/samplesize/record_options.h"
#include "modules/samplesize/sample_size.h"
#include "plugin/library_state.h"

void ComputeSampleSize(int slot) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return;
  SampleSizeRecordView record(SlotTable[slot]);
  const SampleSizeResult result = SizeSample(ReadOptions(record));
  record.sampleSize() = result.sampleSize;
  if (result.status != 0) record.statusCode() = result.status;
}
