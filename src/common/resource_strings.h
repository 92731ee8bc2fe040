// Resource strings: every text a user sees is loaded by number from the library's string table.
#pragma once

#include <string>

// Resource string k of the library's string table; the empty text for a number that the table
// does not hold.
std::string LoadResString(int id);

// True when the string table holds id.
bool HasResString(int id);

// Resource string k used as a format (its conversions are the library's own), with arguments.
std::string FormatResString(int id, ...);
