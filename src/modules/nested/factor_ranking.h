// Dense ranks of a factor's values over the used cases.
//
// A factor has at most kMaxLevels distinct values among the used cases (its levels are numbered
// in 16 bits), so each case's value can be replaced by a 16-bit rank: equal values get equal
// ranks and ranks ascend with the values. The sort then moves ranks instead of doubles or
// texts, and the level coding compares ranks instead of values.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kMaxLevels = 32767;
// Rank of a case that takes no part: it sorts after every used case.
constexpr std::uint16_t kExcludedRank = 0xFFFF;

// Ranks numeric values: exact equality (0.0 and -0.0 are equal), ascending numeric order.
// Returns the number of distinct values among the included cases, or -1 when there are more
// than kMaxLevels (ranks are then not complete).
int RankNumericValues(const double* values, const std::int32_t* included, std::size_t n,
                      std::uint16_t* ranks);

// Ranks text values of a fixed width (zero-padded): equal when all width bytes are equal,
// ascending in byte order (a shorter text before a longer one it begins).
int RankTextValues(const char* data, int width, const std::int32_t* included, std::size_t n,
                   std::uint16_t* ranks);
