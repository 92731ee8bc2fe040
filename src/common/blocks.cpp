#include "common/blocks.h"

#include <limits>

Handle AllocBlock(std::size_t size) {
  // Blocks are named by 32-bit sizes on the library's target.
  if (size > std::numeric_limits<std::uint32_t>::max()) return 0;
  return platform::BlockAlloc(static_cast<std::uint32_t>(size));
}

Handle FreeBlockIfSet(Handle handle) {
  if (handle != 0) platform::BlockFree(handle);
  return 0;
}
