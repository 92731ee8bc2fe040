// The platform layer's Windows backend against the platform's own calls: block handles are
// global memory handles that anyone in the process can lock and free, lock counts agree with
// the platform's, blocks freed or locked outside the library keep the statistics right, and
// repaint and version requests reach the real calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/memory_blocks.h"
#include "platform/window.h"

namespace {

// The cast goes through uintptr_t so that the integer handle is brought to pointer width before it
// is reinterpreted; Handle makes the same trip backwards.
HGLOBAL Global(platform::BlockHandle handle) {
  return reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(handle));
}

platform::BlockHandle Handle(HGLOBAL global) {
  return static_cast<platform::BlockHandle>(reinterpret_cast<std::uintptr_t>(global));
}

// GlobalFlags keeps the lock count in its low byte, which GMEM_LOCKCOUNT masks out. An invalid
// handle also yields 0 here, because GMEM_INVALID_HANDLE lies above that byte, so a zero alone
// doesn't prove that the block still exists.
int PlatformLocks(platform::BlockHandle handle) {
  return static_cast<int>(GlobalFlags(Global(handle)) & GMEM_LOCKCOUNT);
}

TEST(Win32Blocks, AHandleIsAMovableGlobalBlockWithThePlatformsLockCount) {
  platform::BlockHandle handle = platform::BlockAlloc(24);
  ASSERT_NE(handle, 0u);
  // GlobalSize may round a request up, hence at least 24, while BlockSize must give back exactly
  // the 24 bytes asked for.
  EXPECT_GE(GlobalSize(Global(handle)), 24u);
  EXPECT_EQ(platform::BlockSize(handle), 24u);
  void* data = platform::BlockLock(handle);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(GlobalLock(Global(handle)), data) << "the host locks the same block";
  // Balances the direct GlobalLock, so the two BlockLock calls alone make up the count of 2
  // expected below.
  GlobalUnlock(Global(handle));
  EXPECT_NE(platform::BlockLock(handle), nullptr);
  EXPECT_EQ(platform::BlockLockCount(handle), 2);
  EXPECT_EQ(PlatformLocks(handle), 2);
  platform::BlockUnlock(handle);
  platform::BlockUnlock(handle);
  EXPECT_EQ(PlatformLocks(handle), 0);

  ASSERT_NE(platform::BlockLock(handle), nullptr);
  EXPECT_EQ(platform::BlockFree(handle), 0u) << "a locked block is freed with its locks";
  EXPECT_EQ(GlobalFlags(Global(handle)), static_cast<UINT>(GMEM_INVALID_HANDLE));
  // Compared with 0 rather than with an earlier reading, so this also fails if a test that ran
  // before in the same process left a block locked.
  EXPECT_EQ(platform::GetBlockStatistics().lockedBlocks, 0);
}

TEST(Win32Blocks, AnEmptyBlockStillHasAnAddress) {
  // GlobalAlloc gives a discarded block for a movable request of 0 bytes, and locking that yields
  // null. The backend must therefore return something lockable while still reporting size 0.
  platform::BlockHandle handle = platform::BlockAlloc(0);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(platform::BlockSize(handle), 0u);
  EXPECT_NE(platform::BlockLock(handle), nullptr);
  platform::BlockUnlock(handle);
  EXPECT_EQ(platform::BlockFree(handle), 0u);
}

TEST(Win32Blocks, TheHostsBlocksAreLockedAndCountedButNotOwned) {
  const platform::BlockStatistics before = platform::GetBlockStatistics();
  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40);
  ASSERT_NE(global, nullptr);
  platform::BlockHandle handle = Handle(global);
  // The library did not allocate this block, so the size expected is the platform's own, which may
  // exceed 40.
  EXPECT_EQ(platform::BlockSize(handle), GlobalSize(global));
  auto* bytes = static_cast<unsigned char*>(platform::BlockLock(handle));
  ASSERT_NE(bytes, nullptr);
  bytes[39] = 7;
  EXPECT_EQ(PlatformLocks(handle), 1);
  platform::BlockStatistics during = platform::GetBlockStatistics();
  EXPECT_EQ(during.lockedBlocks, before.lockedBlocks + 1) << "a lock left on it is seen";
  EXPECT_EQ(during.liveBlocks, before.liveBlocks) << "the block is the host's";
  // False means that no lock remains, as with GlobalUnlock; it is not a failure here.
  EXPECT_FALSE(platform::BlockUnlock(handle));
  EXPECT_EQ(PlatformLocks(handle), 0);
  EXPECT_EQ(platform::GetBlockStatistics().lockedBlocks, before.lockedBlocks);
  EXPECT_EQ(static_cast<unsigned char*>(GlobalLock(global))[39], 7);
  GlobalUnlock(global);
  EXPECT_EQ(GlobalFree(global), nullptr);
}

TEST(Win32Blocks, ABlockTheHostFreesLeavesTheStatistics) {
  const platform::BlockStatistics before = platform::GetBlockStatistics();
  platform::BlockHandle kept = platform::BlockAlloc(16);
  platform::BlockHandle freedByHost = platform::BlockAlloc(100);
  ASSERT_NE(platform::BlockLock(freedByHost), nullptr);
  EXPECT_EQ(GlobalFree(Global(freedByHost)), nullptr);
  platform::BlockStatistics after = platform::GetBlockStatistics();
  // Only kept still counts: one block and 16 bytes above the start. The 100 bytes and the lock on
  // freedByHost must drop out although BlockFree was never called for it.
  EXPECT_EQ(after.liveBlocks, before.liveBlocks + 1);
  EXPECT_EQ(after.liveBytes, before.liveBytes + 16);
  EXPECT_EQ(after.lockedBlocks, before.lockedBlocks);
  EXPECT_EQ(platform::BlockLock(freedByHost), nullptr);
  EXPECT_EQ(platform::BlockFree(freedByHost), freedByHost) << "the handle names no block";

  // The platform may hand the freed handle out again; the new block is counted once.
  platform::BlockHandle next = platform::BlockAlloc(8);
  // Two blocks are live, kept and next. If next reuses the value of freedByHost, a stale entry
  // must not add a third.
  EXPECT_EQ(platform::GetBlockStatistics().liveBlocks, before.liveBlocks + 2);
  platform::BlockFree(next);
  platform::BlockFree(kept);
  EXPECT_EQ(platform::GetBlockStatistics().liveBlocks, before.liveBlocks);
}

TEST(Win32Window, RepaintsGoToTheRealWindowAndAreCounted) {
  // A message-only window of the built-in STATIC class needs no class registration and never
  // appears on screen.
  HWND window =
      CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const auto handle = static_cast<platform::WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
  const int before = platform::RepaintRequests(handle);
  // A successful call need not reset the last error, so it is cleared first to keep an older value
  // from failing the check.
  SetLastError(0);
  platform::InvalidateWholeWindow(handle);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(platform::RepaintRequests(handle), before + 1);
  DestroyWindow(window);

  // A handle that names no window: the platform's refusal shows that the call was made.
  SetLastError(0);
  platform::InvalidateWholeWindow(handle);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  // The count goes by handle value and rises even when the platform refuses the call, so it
  // continues from before after the window is destroyed.
  EXPECT_EQ(platform::RepaintRequests(handle), before + 2);
}

TEST(Win32Window, VersionIsThePlatformsVersionWord) {
  EXPECT_EQ(platform::PlatformVersion(), static_cast<std::uint32_t>(GetVersion()));
  // The mask is needed because the minor version sits in the next byte: version 6.1 has 0x0106 as
  // its low word, which gives 6.
  EXPECT_GE(platform::PlatformVersion() & 0xFFu, 5u) << "major version in the low byte";
}

}  // namespace
