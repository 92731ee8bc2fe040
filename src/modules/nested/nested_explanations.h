// The worded explanations of a nested analysis instance's outputs, built from the names and
// values the analysis and its report left in the record.
#pragma once

#include <string>

#include "plugin/analysis_record.h"

// The explanation of the report (1), the level table (2) or a chart (8 to 11) of a nested
// analysis instance; the empty text for any other output type. The report's explanation quotes
// the dominant source that the report itself records, so it is complete once the report has
// been rendered.
std::string ExplainNestedOutput(const AnalysisRecordView& record, int outputType);
