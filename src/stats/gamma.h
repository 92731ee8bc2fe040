// The gamma function and its logarithm.
#pragma once

#include "statmods/stats/markers.h"

// Gamma(x); kUndefinedResult at its poles 0, -1, -2, ...
double Gamma(double x);
// ln Gamma(x).
double LogGamma(double x);
