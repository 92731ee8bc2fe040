// Dense ranks of a factor's values, and the level codes of the nested factors.
//
// A factor has at most kMaxLevels levels (its level numbers are 16-bit), so each case's value
// can be replaced by a 16-bit rank: equal values get equal ranks and ranks ascend with the
// values. A level of factor v is a distinct pair (level of factor v-1, rank of factor v), so the
// level codes follow by ranking those pairs in turn; levels then come out numbered in sorted
// order, the levels nested in one parent contiguous and in the order of their parents.
//
// Each routine also gives the first case of every rank or level (in case order), which stands
// for it when its label is written. The cases are shared among up to `threads` threads; the
// results are the same for any number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "modules/nested/dense_ids.h"

// Ranks numeric values: exact equality (0.0 and -0.0 are equal, every NaN one value after the
// numbers), ascending numeric order. Returns the number of distinct values among the included
// cases, or -1 when there are more than kMaxLevels.
int RankNumericValues(const double* values, const std::int32_t* included, std::size_t n,
                      std::uint16_t* ranks, std::vector<std::int32_t>& firstCase,
                      unsigned threads = 1);

// Ranks text values of a fixed width (zero-padded): equal when all width bytes are equal,
// ascending in byte order (a shorter text before a longer one it begins).
int RankTextValues(const char* data, int width, const std::int32_t* included, std::size_t n,
                   std::uint16_t* ranks, std::vector<std::int32_t>& firstCase,
                   unsigned threads = 1);

// Turns the ranks of factor v (ranks, with rankCount distinct values) into its level codes, in
// place, from the level codes of factor v-1 (parentCodes, parentLevels levels). Returns the
// number of levels, or -1 when there are more than kMaxLevels.
int CodeNestedLevels(const std::uint16_t* parentCodes, int parentLevels, std::uint16_t* ranks,
                     int rankCount, std::size_t n, std::vector<std::int32_t>& firstCase,
                     unsigned threads = 1);
