// The sample size module's outputs: the report (output 1) and the power chart (output 8).
#pragma once

#include "modules/samplesize/record.h"
#include "modules/samplesize/sample_size.h"
#include "modules/samplesize/sample_size_results.h"

constexpr int kOutputPowerChart = 8;
// The chart kind word stored in the instance host for the power chart.
constexpr int kPowerChartKind = 0xBB00;

int WriteSampleSizeReport(void* window, int slot, int outputType);
int BuildPowerChart(void* window, int slot, int outputType);

// The results of the instance that a record holds: its options with the size and status its
// computation stored.
SampleSizeResults RecordResults(const SampleSizeRecordView& record);
