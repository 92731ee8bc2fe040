// The sample size module's outputs: the report (output 1) and the power chart (output 8).
#pragma once

#include "modules/samplesize/record.h"
#include "modules/samplesize/sample_size.h"

constexpr int kOutputPowerChart = 8;
// The chart kind word stored in the instance host for the power chart.
constexpr int kPowerChartKind = 0xBB00;
// At or below this expected count of the rarer outcome the report warns that the normal
// approximation is doubtful.
constexpr double kSmallExpectedCount = 5.0;

int WriteSampleSizeReport(void* window, int slot, int outputType);
int BuildPowerChart(void* window, int slot, int outputType);

// The half-width that a given size n achieves, for every kind but the standard deviation;
// kMissingValue when n is too small for one (below 2 for the mean, below 1 otherwise).
double AchievedHalfWidth(const SampleSizeInputs& options, std::int32_t n);
