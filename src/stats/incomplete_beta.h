// The regularised incomplete beta function.
#pragma once

// Relative size of a power-series term below which the series of IncompleteBeta stops: the
// double precision epsilon, so that the series is summed to rounding.
inline constexpr double kBetaSeriesTolerance = 2.220446049250313e-16;
// Logarithm below which a part of IncompleteBeta is taken as 0: the bottom of SafeExp's range.
inline constexpr double kBetaLogFloor = -708.0;
// Most rounds of the published reduction of b (one per unit of b); beyond it the continued
// fraction of beta_tails.h serves, which needs about sqrt(b) terms there and is as accurate.
inline constexpr double kBetaReductionLimit = 1.0e3;

// I_x(a, b), the regularised incomplete beta function, for a > 0 and b > 0.
double IncompleteBeta(double x, double a, double b);
