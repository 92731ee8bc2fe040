// Confidence intervals of the variance components of a nested random model, from the sources'
// mean squares, degrees of freedom and expected-mean-square coefficients.
//
// Each component's moment estimator is a linear combination of mean squares, sum d_k MS_k. The
// interval follows the form of that combination:
//   - one mean square (the innermost source): the exact chi-square interval;
//   - one mean square less another: the modified large-sample interval of Ting, Burdick,
//     Graybill, Jeyaratnam and Lu (1990); several mean squares, all added: that of Graybill and
//     Wang (1980);
//   - any other combination: Satterthwaite's interval, which needs an estimate above 0.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/nested/component_interval.h"

// One interval per source (sources 0 .. sourceCount-1) at the two-sided confidence level
// `level`. The arrays are laid out as the results' meanSquares, sourceDf and emsCoefficients.
std::vector<ComponentInterval> ComputeComponentIntervals(const double* meanSquares,
                                                         const std::int32_t* sourceDf,
                                                         const double* ems, int sourceCount,
                                                         double level);
// The same with the degrees of freedom held as doubles (which may exceed 2^31).
std::vector<ComponentInterval> ComputeComponentIntervals(const double* meanSquares,
                                                         const double* sourceDf, const double* ems,
                                                         int sourceCount, double level);
