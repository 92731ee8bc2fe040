// F tests of the factor sources of a nested random model. The denominator of source i is the
// combination of the inner mean squares whose expectation equals source i's expected mean square
// without its own component; its degrees of freedom come from Satterthwaite's formula. On a
// balanced design that combination is the next inner mean square alone.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/nested/source_test.h"

// One test per factor source (sources 0 .. factorCount-1). The arrays are laid out as the
// results' meanSquares, sourceDf and emsCoefficients.
std::vector<SourceTest> ComputeSourceTests(const double* meanSquares, const std::int32_t* sourceDf,
                                           const double* ems, int sourceCount, int factorCount);
// The same with the degrees of freedom held as doubles (which may exceed 2^31).
std::vector<SourceTest> ComputeSourceTests(const double* meanSquares, const double* sourceDf,
                                           const double* ems, int sourceCount, int factorCount);
