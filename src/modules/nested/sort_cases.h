// The sort routines of the nested analysis: each reorders the slot's sortOrder by one factor,
// keeping the existing order among equal values (a stable sort), so that sorting by the
// innermost factor first and the outermost last orders the cases by all factors.
//
// Cases that take no part (includedCases 0) are moved after every used case, so the used cases
// fill the first usedCaseCount places of sortOrder in the order of their values.
//
// When ranks is given (n 16-bit values), the factor's rank of every case is left there for the
// level coding. Both return nonzero on success; on failure statusCode says why (2: no memory,
// 1202: more than 32767 distinct values).
#pragma once

#include <cstdint>

int SortCases(const double* values, int slot, int n, int ascending, std::uint16_t* ranks = nullptr);
int SortCasesByText(const char* data, int slot, int n, int textWidth, int ascending,
                    std::uint16_t* ranks = nullptr);
