// The nested analysis of variance module: its constants and the routines its entries share.
#pragma once

#include <string>

#include "plugin/entry_steps.h"

// What the module stores into the host's objects.
extern const ModuleConstants kNestedModule;

// Chart kind words written to the instance host for the charts.
constexpr int kMeansChartKind = 0xBA17;
constexpr int kResidualByLevelChartKind = 0xBA77;
constexpr int kResidualChartKind = 0xBB77;

// The whole computation of an instance: screening, ordering, level coding, then the analysis.
// Returns 1 when results were produced, 0 with the cause in statusCode.
int ComputeNested(int slot);

// The analysis proper, from the used cases, their level codes and the sorted order.
int AnalyseNested(int slot);

// Coefficients of the expected mean squares: row i is source i, column c the coefficient of
// source S-1-c's component. levelCounts lists the levels of every factor end to end.
void ComputeEmsCoefficients(double* matrix, const int* levelCounts, const int* sourceDf,
                            int sourceCount, int slot);

// Splits a factor list text (names separated by line breaks or commas) into the record's factor
// columns and factorCount. Returns the number of factors stored.
int ParseFactorList(const std::string& text, int slot);
// The factor list text of an existing instance: each factor name followed by a line break.
std::string FactorListText(int slot);

// The two text outputs.
int WriteNestedReport(void* window, int slot, int outputType);
int WriteLevelTable(void* window, int slot, int outputType);
