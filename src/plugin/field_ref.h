// Typed access to a field of a host object at a fixed byte offset.
//
// Host objects are byte blocks shared with a host built separately; a field is read and written
// with memcpy, so neither the object's alignment nor the compiler's aliasing rules matter, and
// the same offsets hold in a 64-bit build and in the 32-bit library.
#pragma once

#include <cstdint>
#include <cstring>

template <typename T>
class FieldRef {
 public:
  FieldRef(std::uint8_t* base, std::uint32_t offset) : address_(base + offset), offset_(offset) {}

  operator T() const {  // NOLINT(google-explicit-constructor): reads like the field itself
    T value;
    std::memcpy(&value, address_, sizeof value);
    return value;
  }
  FieldRef& operator=(T value) {
    std::memcpy(address_, &value, sizeof value);
    return *this;
  }
  FieldRef& operator=(const FieldRef& other) { return *this = static_cast<T>(other); }
  FieldRef(const FieldRef&) = default;

  T get() const { return *this; }
  std::uint32_t offset() const { return offset_; }
  std::uint8_t* address() const { return address_; }

 private:
  std::uint8_t* address_;
  std::uint32_t offset_;
};

// Base of the views: a host object's address and field access by offset.
class ByteView {
 public:
  explicit ByteView(void* base) : base_(static_cast<std::uint8_t*>(base)) {}
  std::uint8_t* base() const { return base_; }
  bool valid() const { return base_ != nullptr; }

 protected:
  template <typename T>
  FieldRef<T> At(std::uint32_t offset) const {
    return FieldRef<T>(base_, offset);
  }

 private:
  std::uint8_t* base_;
};
