// Movable memory blocks.
//
// Host data and every result the library keeps in a record live in movable blocks named by a
// 32-bit handle. A user locks a block to get a pointer, works, and unlocks it; the layer counts
// locks so that tests can prove no block is left locked and none leaks. Allocation can be told
// to fail at the k-th request so that every "allocation failed" path is exercised for real.
#pragma once

#include <cstdint>

namespace platform {

using BlockHandle = std::uint32_t;

// Allocates a zero-filled movable block; 0 when it cannot be had (or an injected failure).
BlockHandle BlockAlloc(std::uint32_t size);
// Locks a block and returns its address, or nullptr for a handle that names no block.
void* BlockLock(BlockHandle handle);
// Undoes one lock. Returns true while the block stays locked (as the platform call does).
bool BlockUnlock(BlockHandle handle);
// Frees a block; returns 0 on success and the handle itself when it names no block.
BlockHandle BlockFree(BlockHandle handle);
// Size in bytes of a block, 0 for a handle that names no block.
std::uint32_t BlockSize(BlockHandle handle);
// Number of locks held on a block.
int BlockLockCount(BlockHandle handle);

struct BlockStatistics {
  int liveBlocks = 0;    // blocks allocated and not yet freed
  int lockedBlocks = 0;  // blocks with a lock count above 0
  std::uint64_t liveBytes = 0;
  std::uint64_t peakBytes = 0;  // highest liveBytes since the last ResetBlockPeak
  std::uint64_t allocations = 0;
};

BlockStatistics GetBlockStatistics();
void ResetBlockPeak();

// Makes the k-th allocation from now fail (1 = the next one); 0 switches injection off.
void FailAllocationAt(int k);
// Number of allocations requested since the last FailAllocationAt call.
int AllocationsSinceInjection();

}  // namespace platform
