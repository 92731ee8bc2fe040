// The nested analysis of variance module: the routines its entries, reports and charts share.
#pragma once

#include <string>

#include "modules/nested/descriptor.h"
#include "plugin/output_types.h"

// Output types of the module besides the report (1) and the level table (2): the F tests with
// the components' intervals, the REML estimates, and the charts.
constexpr int kOutputSourceTests = 3;
constexpr int kOutputRemlEstimates = 4;
constexpr int kOutputMeansChart = 8;
constexpr int kOutputResidualsByLevel = 9;
constexpr int kOutputResidualsByFit = 10;
constexpr int kOutputResidualsByCase = 11;

// Chart kind words written to the instance host for the charts.
constexpr int kMeansChartKind = 0xBA17;
constexpr int kResidualByLevelChartKind = 0xBA77;
constexpr int kResidualChartKind = 0xBB77;

// The whole computation of an instance whose columns are resolved: screening, ordering, level
// coding, then the analysis. Returns 1 when results were produced, 0 with the cause in
// statusCode.
int ComputeNested(int slot);

// Splits a factor list text (names separated by line breaks or commas) into the record's factor
// columns and factorCount. Returns the number of factors stored, -1 when a name's string object
// could not be allocated.
int ParseFactorList(const std::string& text, int slot);
// The factor list text of an existing instance: each factor name followed by a line break.
std::string FactorListText(int slot);

// The text outputs and the charts.
int WriteNestedReport(void* window, int slot, int outputType);
int WriteLevelTable(void* window, int slot, int outputType);
int WriteSourceTests(void* window, int slot, int outputType);
int WriteRemlEstimates(void* window, int slot, int outputType);
int BuildMeansChart(void* window, int slot, int outputType);
int BuildResidualChart(void* window, int slot, int outputType);
