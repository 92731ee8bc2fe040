// Checking variable names and resolving a record's column entries against the host's data.
#pragma once

#include <string>
#include <vector>

// Checks a variable name. allowEmpty: an empty name is accepted (optional fields).
// mustExist: the name must name a column of the host's worksheet. A dialog passes its field
// number (1 and up) so that a refusal is explained in a message (for an empty required name,
// which field needs one); field 0 checks silently.
// Returns nonzero when the name is accepted.
int CheckVariableName(int field, const std::string& text, int allowEmpty, int mustExist);

// Readies a computation's column entries for resolution: the data handles of the entries that
// name host columns, which belong to the host, are cleared so that none survives a failed
// lookup.
void PrepareNameResolution(int slot, const std::vector<int>& hostColumns);

// Fills a named column entry's data block, kind, text width and value range from the host's
// data. Returns 0 when the host has no column of that name; statusCode is then 1008 with a last
// error text that names the column.
int ResolveColumn(int slot, int columnIndex);

// A text value of a text column: the bytes of one case up to the first zero byte.
std::string ColumnText(const char* data, int textWidth, long long caseIndex);

// Nonzero for a missing text value: empty or nothing but blanks.
int IsBlankText(const std::string& text);
