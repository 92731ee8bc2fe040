// Every string table of a test program: the library's own and those of the modules of the
// tests' list of modules (the shipped modules and the test modules).
#pragma once

#include <vector>

#include "resources/string_table.h"

namespace testing_support {

inline std::vector<ResourceStringTable> EveryStringTable() {
  std::vector<ResourceStringTable> tables = {{kStringTable, kStringTableSize}};
  for (const ResourceStringTable* const* table = kModuleStringTables; *table != nullptr; ++table) {
    tables.push_back(**table);
  }
  return tables;
}

}  // namespace testing_support
