#include "common/resource_strings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "resources/string_table.h"

namespace {

const ResourceString* Find(int id) {
  const ResourceString* begin = kStringTable;
  const ResourceString* end = kStringTable + kStringTableSize;
  const ResourceString* it =
      std::lower_bound(begin, end, id, [](const ResourceString& s, int key) { return s.id < key; });
  return (it != end && it->id == id) ? it : nullptr;
}

}  // namespace

std::string LoadResString(int id) {
  const ResourceString* entry = Find(id);
  return entry != nullptr ? std::string(entry->text) : std::string();
}

bool HasResString(int id) {
  return Find(id) != nullptr;
}

std::string FormatResString(int id, ...) {
  const ResourceString* entry = Find(id);
  if (entry == nullptr) return std::string();
  va_list args;
  va_start(args, id);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, entry->text, copy);
  va_end(copy);
  std::string text;
  if (length > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), entry->text, args);
    text.assign(buffer.data(), static_cast<std::size_t>(length));
  }
  va_end(args);
  return text;
}
