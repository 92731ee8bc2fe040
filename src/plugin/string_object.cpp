#include "plugin/string_object.h"

#include <cstring>

std::string ReadStringObject(Handle handle) {
  if (handle == 0) return std::string();
  LockedBlock<char> text(handle);
  if (!text) return std::string();
  // The block's size bounds the text, in case a host wrote no terminator.
  std::size_t size = platform::BlockSize(handle);
  return std::string(text.get(), strnlen(text.get(), size));
}

bool ReplaceStringObject(FieldRef<Handle> field, const std::string& text) {
  Handle fresh = AllocBlock(text.size() + 1);
  if (fresh == 0) return false;
  {
    LockedBlock<char> target(fresh);
    std::memcpy(target.get(), text.c_str(), text.size() + 1);
  }
  FreeBlockIfSet(field);
  field = fresh;
  return true;
}

void ClearStringObject(FieldRef<Handle> field) {
  field = FreeBlockIfSet(field);
}
