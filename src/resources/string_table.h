// The library's string table: resource string k is the text of the entry with id k. Entries are
// sorted by id.
#pragma once

#include <cstddef>

struct ResourceString {
  int id;
  const char* text;
};

extern const ResourceString kStringTable[];
extern const std::size_t kStringTableSize;
