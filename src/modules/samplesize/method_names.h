// The resource strings that name the methods behind the figures, shared by the report and the
// tool's JSON.
#pragma once

#include <cstdint>

#include "modules/samplesize/sample_size.h"

// The published method of the module's size; 0 for a given size.
int MethodNameString(SizingMethod method);
// The exact test behind the exact power and exact size of a kind (" (one-sample t test, ...)").
int ExactTestString(std::int32_t kind);
// The exact interval behind the exact half-width of a kind.
int ExactIntervalString(std::int32_t kind);
