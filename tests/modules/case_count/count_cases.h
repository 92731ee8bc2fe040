// The case count module's computation: which cases of a numeric column hold a value.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes 1 into flags[i] for each value that is not missing, 0 otherwise; returns their number.
std::int32_t CountPresentCases(const double* values, std::size_t n, std::int32_t* flags);
