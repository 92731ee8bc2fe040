#include "platform/memory_blocks.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <unordered_map>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {
namespace {

struct Block {
  void* data = nullptr;
  std::uint32_t size = 0;
  int locks = 0;
};

struct BlockTable {
  std::unordered_map<BlockHandle, Block> blocks;
  // Handles start away from 0 and small numbers so that a stray int is unlikely to name a block.
  BlockHandle nextHandle = 0x00010001u;
  BlockStatistics stats;
  int failAt = 0;
  int sinceInjection = 0;
};

BlockTable& Table() {
  static BlockTable table;
  return table;
}

// A block this large is asked to be given in large pages (2 MB on x86-64): its first filling
// then takes one page fault per 2 MB instead of one per 4 KB, and a computation's fresh blocks
// of millions of cases cost a few hundred faults instead of some fifty thousand. Advice only;
// the system's allocator gives such blocks fresh mappings of their own.
constexpr std::uint32_t kLargePageBlock = std::uint32_t{4} << 20;

void AdviseLargePages(void* data, std::uint32_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (size < kLargePageBlock) return;
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + kLargePage - 1) / kLargePage * kLargePage;
  const std::uintptr_t last = (start + size) / kLargePage * kLargePage;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace

BlockHandle BlockAlloc(std::uint32_t size) {
  BlockTable& table = Table();
  ++table.sinceInjection;
  ++table.stats.allocations;
  if (table.failAt > 0 && table.sinceInjection == table.failAt) return 0;
  // A block of size 0 still gets storage, so that locking it yields a valid address.
  void* data = std::calloc(size == 0 ? 1 : size, 1);
  if (data == nullptr) return 0;
  AdviseLargePages(data, size);
  BlockHandle handle = table.nextHandle;
  // The table's own entry can fail too: the block then cannot be had, as with the system's
  // allocator, and nothing is thrown at a caller that expects a handle or 0.
  try {
    table.blocks[handle] = Block{data, size, 0};
  } catch (const std::bad_alloc&) {
    std::free(data);
    return 0;
  }
  ++table.nextHandle;
  if (table.nextHandle == 0) table.nextHandle = 0x00010001u;
  ++table.stats.liveBlocks;
  table.stats.liveBytes += size;
  if (table.stats.liveBytes > table.stats.peakBytes) table.stats.peakBytes = table.stats.liveBytes;
  return handle;
}

void* BlockLock(BlockHandle handle) {
  auto& blocks = Table().blocks;
  auto it = blocks.find(handle);
  if (it == blocks.end()) return nullptr;
  if (it->second.locks++ == 0) ++Table().stats.lockedBlocks;
  return it->second.data;
}

bool BlockUnlock(BlockHandle handle) {
  auto& blocks = Table().blocks;
  auto it = blocks.find(handle);
  if (it == blocks.end() || it->second.locks == 0) return false;
  if (--it->second.locks == 0) {
    --Table().stats.lockedBlocks;
    return false;
  }
  return true;
}

BlockHandle BlockFree(BlockHandle handle) {
  BlockTable& table = Table();
  auto it = table.blocks.find(handle);
  if (it == table.blocks.end()) return handle;
  if (it->second.locks > 0) --table.stats.lockedBlocks;
  std::free(it->second.data);
  table.stats.liveBytes -= it->second.size;
  --table.stats.liveBlocks;
  table.blocks.erase(it);
  return 0;
}

std::uint32_t BlockSize(BlockHandle handle) {
  auto& blocks = Table().blocks;
  auto it = blocks.find(handle);
  return it == blocks.end() ? 0 : it->second.size;
}

int BlockLockCount(BlockHandle handle) {
  auto& blocks = Table().blocks;
  auto it = blocks.find(handle);
  return it == blocks.end() ? 0 : it->second.locks;
}

BlockStatistics GetBlockStatistics() {
  return Table().stats;
}

void ResetBlockPeak() {
  Table().stats.peakBytes = Table().stats.liveBytes;
}

void FailAllocationAt(int k) {
  Table().failAt = k;
  Table().sinceInjection = 0;
}

int AllocationsSinceInjection() {
  return Table().sinceInjection;
}

}  // namespace platform
