// The nested analysis's text outputs as formatters over its results: what the Render builders
// deliver to the host (with the host's note appended), and what the tool prints.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "modules/nested/nested_results.h"

// The report's heading: the module's name, the response, the factors and the remark.
std::string NestedReportHeading(const std::string& response,
                                const std::vector<std::string>& factors, const std::string& remark);
// The analysis of variance report (output 1).
std::string FormatNestedReport(const NestedResults& results);

// How the level table names the levels: by their labels as the record holds them (20
// characters, each factor's levels in one list; the module's output 2), or by their full names,
// the levels of an inner factor under a heading that names their enclosing levels.
enum class LevelTableLayout { kRecordLabels, kGroupedNames };
// The table of level statistics (output 2).
std::string FormatLevelTable(const NestedResults& results, LevelTableLayout layout);

// The F tests of the factor sources and the components' intervals (output 3), computed on the
// first call and kept in the results.
std::string FormatSourceTests(NestedResults& results);

// The REML estimates (output 4), computed on the first call and kept in the results.
std::string FormatRemlEstimates(NestedResults& results);
// Why there are no REML estimates, naming the factor at fault where there is one.
std::string RemlGapMessage(const NestedResults& results, const NestedRemlResult& reml);

// Delivers a text output of the slot's results to the host: formatted by `format`, with the
// host's note appended; the no-results text when the record holds no valid results. Returns 1.
int DeliverResultsText(int slot, int outputType,
                       const std::function<std::string(NestedResults&)>& format);

// A number in at most `digits` significant digits (%g), for the short tables of outputs 3 and 4.
std::string ShortNumber(double value, int digits);
