// The worded explanations of a polynomial fit's outputs, built from the values the fit left in
// the instance's record.
#pragma once

#include <string>

#include "common/missing_value.h"
#include "plugin/analysis_record.h"

// The three significance levels that band a test probability: band 1 at or above the first,
// band 2 from the second up to the first, band 3 from the third up to the second, band 4
// below the third.
inline constexpr double kSignificance1 = 0.10;
inline constexpr double kSignificance2 = 0.05;
inline constexpr double kSignificance3 = 0.01;
// The fit's test probability when the fit as a whole was not tested.
inline constexpr double kUntested = kMissingValue;
// The residuals' check probability below which the fit's tests are doubtful.
inline constexpr double kCheckLimit = 0.05;
// Added to a count held as a double before it is truncated.
inline constexpr double kCountRounding = 0.5;

// The band (1 to 4) of a test probability.
int SignificanceBand(double probability);

// The explanation of output type 1 to 12 of a polynomial fit instance; the empty text for any
// other type.
std::string ExplainFitOutput(const AnalysisRecordView& record, int outputType);
