// What the distribution module's files share: its output types, the preparation of a family's
// rows, the members of an instance and its output builders.
#pragma once

#include "modules/distribution/distribution_results.h"
#include "modules/distribution/record.h"

constexpr int kOutputValues = 2;
constexpr int kOutputQuantiles = 3;
constexpr int kOutputTable = 4;
constexpr int kOutputDensityChart = 8;
constexpr int kOutputCdfChart = 9;
constexpr int kOutputQuantileChart = 10;
constexpr int kOutputSurvivalChart = 11;
constexpr int kOutputHazardChart = 12;
constexpr int kDistributionChartKind = 0xBD17;

// Leaves admissible rows for the instance's family in its record: row 0 the family's default,
// rows 1 to 4 blank; output 2's values at quantiles of row 0, output 3's percents the usual ones.
void ApplyFamilyChoice(int slot);

// What the instance's record holds for the computation.
DistributionInputs ReadRecordInputs(const DistributionRecordView& record);

int WriteSummaryReport(void* window, int slot, int outputType);
int WriteValuesReport(void* window, int slot, int outputType);
int WriteQuantilesReport(void* window, int slot, int outputType);
int WriteTableReport(void* window, int slot, int outputType);
int BuildDistributionChart(void* window, int slot, int outputType);
