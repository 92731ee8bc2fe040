// The sorted order of the cases: by factor 0, ties by factor 1, and so on to the innermost
// factor, equal cases in their own order; the cases that take no part come last.
#pragma once

#include <cstddef>
#include <cstdint>

// Levels are numbered in sorted order, so ordering the cases by their innermost level code
// (a stable counting sort) orders them by every factor. innermostCodes holds kExcludedRank for
// the cases left out. The cases are counted and placed on up to `threads` threads, each range
// of cases into its own share of every level's places.
void OrderCasesByLevels(const std::uint16_t* innermostCodes, int levelCount, std::size_t n,
                        std::int32_t* order, unsigned threads = 1);
