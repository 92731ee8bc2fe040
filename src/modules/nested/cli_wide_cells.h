// statmod nested --cells for cell summaries of more cases than the instance's record counts
// (its level counts and degrees of freedom are 32-bit): the analysis runs through the library's
// computation from the cells, whose counts and degrees of freedom are doubles (exact to 2^53),
// and the tool prints the report's tables itself.
#pragma once

#include <string>
#include <vector>

#include "host/csv_import.h"
#include "modules/nested/cli_results.h"

namespace nested_tool {

// Whether the counts of the cells file add up to more cases than the record counts. False for a
// file that cannot be read or whose counts are not all whole numbers (its check says why).
bool CellsExceedRecord(const std::string& path, const host::CsvFormat& format);

// The analysis of the cells file (already checked) as the tool's results, read as the record's
// would be: the levels' paths from the file's factor values, no residuals.
NestedResults AnalyseWideCells(const std::string& path, const host::CsvFormat& format,
                               const std::string& response, const std::vector<std::string>& factors,
                               const std::string& remark);

}  // namespace nested_tool

namespace statmod_cli {

// The report (output 1) in the module's layout, with a line saying why the tool prints it.
std::string WideCellsReport(const nested_tool::NestedResults& results);

// The table of level statistics (output 2) in the module's layout.
std::string WideCellsLevelTable(const nested_tool::NestedResults& results);

}  // namespace statmod_cli
