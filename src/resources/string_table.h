// The library's string tables: resource string k is the text of the entry with id k in one of
// them. The library's own table holds the texts of the layers that every module shares; each
// module that has texts of its own keeps them in a table in its folder (string_table.cpp), which
// the generated list of modules merges in. Entries of a table are sorted by id, and no id is in
// two tables.
#pragma once

#include <cstddef>

struct ResourceString {
  int id;
  const char* text;
};

struct ResourceStringTable {
  const ResourceString* entries;
  std::size_t size;
};

// The library's own table.
extern const ResourceString kStringTable[];
extern const std::size_t kStringTableSize;

// The tables of the program's modules, ending with a null pointer: one for each module of the
// list of modules that has a string_table.cpp (statmods_module_strings.cpp is generated from the
// list).
extern const ResourceStringTable* const kModuleStringTables[];

// Declares the string table of the module whose entry family carries Prefix; followed by an
// initialiser, defines it. A module's string_table.cpp ends with
//   STATMODS_MODULE_STRING_TABLE(Prefix) = {kEntries, sizeof kEntries / sizeof kEntries[0]};
#define STATMODS_MODULE_STRING_TABLE(Prefix) extern const ResourceStringTable Prefix##StringTable
