#include "platform/memory_blocks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/block_checks.h"

namespace {

using platform::BlockAlloc;
using platform::BlockFree;
using platform::BlockLock;
using platform::BlockLockCount;
using platform::BlockSize;
using platform::BlockUnlock;

TEST(MemoryBlocks, LockCountingAndStatistics) {
  const auto before = platform::GetBlockStatistics();
  platform::BlockHandle handle = BlockAlloc(24);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(BlockSize(handle), 24u);

  auto* bytes = static_cast<unsigned char*>(BlockLock(handle));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(bytes[i], 0) << "blocks start zero-filled";
  std::memset(bytes, 7, 24);
  EXPECT_EQ(BlockLock(handle), bytes) << "a second lock yields the same address";
  EXPECT_EQ(BlockLockCount(handle), 2);
  EXPECT_FALSE(testing_support::NoBlockLocked());
  EXPECT_TRUE(BlockUnlock(handle)) << "still locked once";
  EXPECT_FALSE(BlockUnlock(handle));
  EXPECT_FALSE(BlockUnlock(handle)) << "unlocking an unlocked block is harmless";
  EXPECT_TRUE(testing_support::NoBlockLocked());

  const auto during = platform::GetBlockStatistics();
  EXPECT_EQ(during.liveBlocks, before.liveBlocks + 1);
  EXPECT_EQ(during.liveBytes, before.liveBytes + 24);

  EXPECT_EQ(BlockFree(handle), 0u);
  EXPECT_EQ(BlockFree(handle), handle) << "a freed handle names no block";
  EXPECT_EQ(BlockLock(handle), nullptr);
  EXPECT_EQ(BlockSize(handle), 0u);
  EXPECT_EQ(platform::GetBlockStatistics().liveBlocks, before.liveBlocks);
}

TEST(MemoryBlocks, FreeingALockedBlockReleasesItsLock) {
  platform::BlockHandle handle = BlockAlloc(8);
  ASSERT_NE(BlockLock(handle), nullptr);
  EXPECT_EQ(BlockFree(handle), 0u);
  EXPECT_TRUE(testing_support::NoBlockLocked());
}

TEST(MemoryBlocks, InjectedFailureHitsExactlyTheKthAllocation) {
  testing_support::AllocationFailureGuard guard;
  platform::FailAllocationAt(3);
  platform::BlockHandle first = BlockAlloc(4);
  platform::BlockHandle second = BlockAlloc(4);
  platform::BlockHandle third = BlockAlloc(4);
  platform::BlockHandle fourth = BlockAlloc(4);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_EQ(third, 0u);
  EXPECT_NE(fourth, 0u);
  EXPECT_EQ(platform::AllocationsSinceInjection(), 4);
  for (auto handle : {first, second, fourth}) BlockFree(handle);
}

TEST(MemoryBlocks, PeakFollowsLiveBytes) {
  platform::ResetBlockPeak();
  const auto base = platform::GetBlockStatistics().liveBytes;
  platform::BlockHandle a = BlockAlloc(1000);
  platform::BlockHandle b = BlockAlloc(500);
  BlockFree(a);
  platform::BlockHandle c = BlockAlloc(200);
  EXPECT_EQ(platform::GetBlockStatistics().peakBytes, base + 1500);
  BlockFree(b);
  BlockFree(c);
}

}  // namespace
