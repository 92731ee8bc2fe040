// The Windows test host's objects that have virtual operations: HostMain, the analysis record
// and HostFrame, as C++ classes of the host built by the cross compiler. Each object is what a
// host application's would be: the compiler's pointer to the class's table of virtual
// operations at offset 0, then the fields at the layout's offsets, as many bytes as the layout
// asks for. The operations sit in the table at the slots that plugin/host_object_slots.h
// publishes; the other slots hold operations that the library must never call, and each call
// of any of them is recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "plugin/layout.h"

namespace winhost {

// What the library asked of an object through its table.
struct OperationCalls {
  int calls = 0;           // calls of the operation the slot publishes
  int wrongSlotCalls = 0;  // calls of any other slot
  std::int32_t lastArguments[3] = {-1, -1, -1};
};

// The bytes of an object, from its table pointer on. Slot 0 of its table is the host's own.
template <std::size_t Size>
class HostObject {
 public:
  virtual void HostsOwnOperation() { ++operations.wrongSlotCalls; }  // slot 0

  std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(this); }
  const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(this); }
  std::size_t size() const { return Size; }
  // Where the fields after the table pointer begin: the size of that pointer.
  std::size_t fieldsOffset() const {
    return static_cast<std::size_t>(fields - reinterpret_cast<const std::uint8_t*>(this));
  }

  // Zero-filled; the library reads and writes its fields at their offsets.
  std::uint8_t fields[Size - sizeof(void*)] = {};
  // Beyond the layout's bytes: what the host keeps for itself.
  OperationCalls operations;

 protected:
  HostObject() = default;
  ~HostObject() = default;
};

class HostMainObject final : public HostObject<host_main_layout::kMinimumSize> {
 public:
  virtual void MarkModified(std::int32_t flag);      // slot 1
  virtual void AnotherOperation(std::int32_t flag);  // slot 2
};

class RecordObject final : public HostObject<record_layout::kMinimumSize> {
 public:
  virtual void RefreshViews(std::int32_t hint, std::int32_t what, std::int32_t detail);  // 1
  virtual void AnotherOperation(std::int32_t a, std::int32_t b, std::int32_t c);         // 2
};

class HostFrameObject final : public HostObject<host_window_layout::kMinimumSize> {
 public:
  virtual std::int32_t EditVariableName(char* buffer);  // slot 1
  virtual std::int32_t AnotherOperation(char* buffer);  // slot 2

  // The name EditVariableName writes into the buffer; empty: the user left the name as it was.
  std::string editedName;
};

}  // namespace winhost
