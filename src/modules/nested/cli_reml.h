// statmod nested: the REML estimates (--method reml) and the raw moment estimates, as JSON and as
// the short sections of the text that follow the report.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "modules/nested/cli_results.h"
#include "modules/nested/nested_reml.h"

namespace nested_tool {

// Per source, the moment estimate before a negative one is set to 0 (and before that 0 is used
// by the sources outside it). None when the status is not 0.
std::vector<double> NestedRawComponents(const NestedResults& results);

// Whether the results have no residual source because every innermost level holds one case: the
// innermost factor's source is then the residual of the REML model.
bool InnermostIsResidual(const NestedResults& results);

// The REML estimates from the results' innermost levels and residual (the enclosing factors'
// levels and the innermost source when that source is the residual), one per source.
NestedRemlResult NestedRemlEstimates(const NestedResults& results);

}  // namespace nested_tool

namespace statmod_cli {

// "Note: the moment estimate of the A component is -0.41; reported as 0." for every negative
// raw moment estimate; empty when there is none.
std::string NestedMomentNotes(const nested_tool::NestedResults& results);

// The document's `reml`: components [{name, estimate, se, note}], iterations, converged, logLik,
// tolerance, and message (why there are no estimates, else null); null when the status is not 0.
nlohmann::json NestedRemlJson(const nested_tool::NestedResults& results);

// The "REML estimates" section of the text.
std::string NestedRemlText(const nested_tool::NestedResults& results);

}  // namespace statmod_cli
