// Checks on movable blocks that every integration test makes: no block is left locked when an
// entry returns, and the blocks of a computation do not leak.
#pragma once

#include <gtest/gtest.h>

#include "platform/memory_blocks.h"

namespace testing_support {

inline ::testing::AssertionResult NoBlockLocked() {
  int locked = platform::GetBlockStatistics().lockedBlocks;
  if (locked == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << locked << " block(s) left locked";
}

inline int LiveBlocks() {
  return platform::GetBlockStatistics().liveBlocks;
}

// Switches allocation failure injection off when a test ends, whatever happened.
struct AllocationFailureGuard {
  ~AllocationFailureGuard() { platform::FailAllocationAt(0); }
};

}  // namespace testing_support
