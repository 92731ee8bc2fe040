// Movable block routines used by every module: allocation, replacement of a block held in a
// record, and a lock held for one scope.
#pragma once

#include <cstddef>
#include <cstdint>

#include "statmods/platform/memory_blocks.h"

using Handle = std::uint32_t;

// A movable block of the given size, zero-filled; 0 when it cannot be had.
Handle AllocBlock(std::size_t size);

// Frees a block when the handle is set; always returns 0 (the cleared handle).
Handle FreeBlockIfSet(Handle handle);

// Locks a block for the lifetime of the object and unlocks it on every path out of a scope.
template <typename T>
class LockedBlock {
 public:
  explicit LockedBlock(Handle handle)
      : handle_(handle), data_(static_cast<T*>(platform::BlockLock(handle))) {}
  ~LockedBlock() { Unlock(); }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  LockedBlock(LockedBlock&& other) noexcept : handle_(other.handle_), data_(other.data_) {
    other.data_ = nullptr;
  }
  LockedBlock& operator=(LockedBlock&&) = delete;

  T* get() const { return data_; }
  T& operator[](std::size_t i) const { return data_[i]; }
  explicit operator bool() const { return data_ != nullptr; }
  // Number of whole elements of T the block holds.
  std::size_t count() const { return platform::BlockSize(handle_) / sizeof(T); }
  void Unlock() {
    if (data_ != nullptr) platform::BlockUnlock(handle_);
    data_ = nullptr;
  }

 private:
  Handle handle_;
  T* data_;
};
