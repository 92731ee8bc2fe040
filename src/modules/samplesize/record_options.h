// The sample size options of a record as plain values, and back.
#pragma once

#include "modules/samplesize/record.h"
#include "modules/samplesize/sample_size.h"

SampleSizeInputs ReadOptions(const SampleSizeRecordView& record);
void WriteOptions(const SampleSizeRecordView& record, const SampleSizeInputs& options);
