// Movable memory blocks on Windows: the platform's global memory calls.
//
// A handle is the real movable-memory handle, so the host and the library can lock, read and
// free each other's blocks. Beside the real calls a table keyed by handle keeps what the tests
// and the leak checks read: the library's own blocks with their sizes and locks, and the lock
// counts of blocks that someone else allocated while the library holds them locked. The host
// may free the library's blocks itself (it owns the records that name them); the table forgets
// such a block when its handle stops naming a block, or when an allocation hands the handle out
// again. A handle that the host frees and gets back from its own allocation before the table
// looks again still counts as the library's block.
#include <windows.h>

#include <cstdint>
#include <iterator>
#include <new>
#include <unordered_map>

#include "platform/memory_blocks.h"

namespace platform {
namespace {

struct Block {
  bool owned = true;  // allocated here; false: another module's block locked through here
  std::uint32_t size = 0;
  int locks = 0;
};

struct BlockTable {
  std::unordered_map<BlockHandle, Block> blocks;
  BlockStatistics stats;
  int failAt = 0;
  int sinceInjection = 0;
};

BlockTable& Table() {
  static BlockTable table;
  return table;
}

HGLOBAL ToGlobal(BlockHandle handle) {
  return reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(handle));
}

BlockHandle FromGlobal(HGLOBAL global) {
  return static_cast<BlockHandle>(reinterpret_cast<std::uintptr_t>(global));
}

bool NamesABlock(BlockHandle handle) {
  return GlobalFlags(ToGlobal(handle)) != GMEM_INVALID_HANDLE;
}

// Drops an entry from the table and from the statistics.
void Forget(BlockTable& table, std::unordered_map<BlockHandle, Block>::iterator it) {
  if (it->second.locks > 0) --table.stats.lockedBlocks;
  if (it->second.owned) {
    table.stats.liveBytes -= it->second.size;
    --table.stats.liveBlocks;
  }
  table.blocks.erase(it);
}

// Forgets the library's blocks that were freed outside the library.
void ForgetBlocksFreedElsewhere(BlockTable& table) {
  for (auto it = table.blocks.begin(); it != table.blocks.end();) {
    auto next = std::next(it);
    if (!NamesABlock(it->first)) Forget(table, it);
    it = next;
  }
}

}  // namespace

BlockHandle BlockAlloc(std::uint32_t size) {
  BlockTable& table = Table();
  ++table.sinceInjection;
  ++table.stats.allocations;
  if (table.failAt > 0 && table.sinceInjection == table.failAt) return 0;
  // A block of size 0 still gets storage: the platform discards empty movable blocks, and
  // locking a discarded block yields no address.
  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size == 0 ? 1 : size);
  if (global == nullptr) return 0;
  BlockHandle handle = FromGlobal(global);
  auto stale = table.blocks.find(handle);
  if (stale != table.blocks.end()) Forget(table, stale);
  // The table's own entry can fail too: the block then cannot be had, as with the system's
  // allocator, and nothing is thrown at a caller that expects a handle or 0.
  try {
    table.blocks[handle] = Block{true, size, 0};
  } catch (const std::bad_alloc&) {
    GlobalFree(global);
    return 0;
  }
  ++table.stats.liveBlocks;
  table.stats.liveBytes += size;
  if (table.stats.liveBytes > table.stats.peakBytes) table.stats.peakBytes = table.stats.liveBytes;
  return handle;
}

void* BlockLock(BlockHandle handle) {
  if (handle == 0) return nullptr;
  BlockTable& table = Table();
  auto it = table.blocks.find(handle);
  if (it != table.blocks.end() && it->second.owned && !NamesABlock(handle)) {
    Forget(table, it);
    it = table.blocks.end();
  }
  void* data = GlobalLock(ToGlobal(handle));
  if (data == nullptr) return nullptr;
  if (it == table.blocks.end()) {
    it = table.blocks.emplace(handle, Block{false, 0, 0}).first;
  }
  if (it->second.locks++ == 0) ++table.stats.lockedBlocks;
  return data;
}

bool BlockUnlock(BlockHandle handle) {
  BlockTable& table = Table();
  auto it = table.blocks.find(handle);
  if (it == table.blocks.end() || it->second.locks == 0) return false;
  GlobalUnlock(ToGlobal(handle));
  if (--it->second.locks > 0) return true;
  --table.stats.lockedBlocks;
  if (!it->second.owned) table.blocks.erase(it);
  return false;
}

BlockHandle BlockFree(BlockHandle handle) {
  if (handle == 0) return 0;
  BlockTable& table = Table();
  auto it = table.blocks.find(handle);
  if (it != table.blocks.end()) {
    // Locks are given back first: the platform frees a locked block too, but its lock count
    // would stay wrong until then.
    for (int k = 0; k < it->second.locks; ++k) GlobalUnlock(ToGlobal(handle));
    Forget(table, it);
  }
  // GlobalFree gives 0 on success and the handle back when it names no block.
  return FromGlobal(GlobalFree(ToGlobal(handle)));
}

std::uint32_t BlockSize(BlockHandle handle) {
  if (handle == 0) return 0;
  auto& blocks = Table().blocks;
  auto it = blocks.find(handle);
  if (it != blocks.end() && it->second.owned) {
    return NamesABlock(handle) ? it->second.size : 0;
  }
  return static_cast<std::uint32_t>(GlobalSize(ToGlobal(handle)));
}

int BlockLockCount(BlockHandle handle) {
  auto& blocks = Table().blocks;
  auto it = blocks.find(handle);
  return it == blocks.end() || !NamesABlock(handle) ? 0 : it->second.locks;
}

BlockStatistics GetBlockStatistics() {
  ForgetBlocksFreedElsewhere(Table());
  return Table().stats;
}

void ResetBlockPeak() {
  ForgetBlocksFreedElsewhere(Table());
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
