// The worded explanations of a nested analysis instance's outputs, built from its results and the
// charts' factor choices.
#pragma once

#include <string>

#include "modules/nested/nested_results.h"

// The factors the charts show, as the record holds the choices.
struct NestedChartChoices {
  int meansChartFactor = 0;
  int residualChartFactor = 0;
};

// The explanation of the report (1), the F tests (3), the REML estimates (4, computed when first
// asked for), the level table (2) or a chart (8 to 11); the empty text for any other output
// type. Results that are not valid (status not 0) carry only the names and the cases used.
std::string ExplainNestedOutput(NestedResults& results, const NestedChartChoices& choices,
                                int outputType);

// The explanation of an output of the instance in the slot, from the slot's results (or, when
// there are none, the record's names).
std::string ExplainNestedSlotOutput(int slot, int outputType);
