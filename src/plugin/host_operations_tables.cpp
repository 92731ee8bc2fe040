// The host objects' virtual operations through their tables (32-bit builds): the table's
// address is the object's first word, the operation's address the table's slot, and the call is
// a member function call of the host's compiler (thiscall).
#include <cstring>

#include "plugin/host_object_slots.h"
#include "plugin/host_operations.h"

#if STATMODS_HOST_OBJECT_TABLES

// The pedantic warnings question the member calling convention on anything but a non-static
// member function; these entries are that convention spelled out for a table's slots.
#pragma GCC diagnostic ignored "-Wattributes"

namespace host_operations {
namespace {

// The operations' types.
struct Operation {
  using MarkModified = void(STATMODS_THISCALL*)(void* self, std::int32_t flag);
  using RefreshViews = void(STATMODS_THISCALL*)(void* self, std::int32_t hint, std::int32_t what,
                                                std::int32_t detail);
  using EditVariableName = std::int32_t(STATMODS_THISCALL*)(void* self, char* buffer);
};

// The operation in a slot of the object's table; nullptr for an object without one.
template <typename Call>
Call Find(void* object, int slot) {
  if (object == nullptr) return nullptr;
  void* const* table = nullptr;
  std::memcpy(&table, object, sizeof table);
  if (table == nullptr) return nullptr;
  void* address = table[slot];
  Call operation = nullptr;
  static_assert(sizeof operation == sizeof address);
  std::memcpy(&operation, &address, sizeof operation);
  return operation;
}

}  // namespace

void MarkModified(void* hostMain) {
  auto operation = Find<Operation::MarkModified>(hostMain, host_object_slots::kMarkModified);
  if (operation != nullptr) operation(hostMain, 1);
}

void RefreshViews(void* record) {
  auto operation = Find<Operation::RefreshViews>(record, host_object_slots::kRefreshViews);
  if (operation != nullptr) operation(record, 0, 0, 0);
}

std::int32_t EditVariableName(void* hostFrame, char* buffer) {
  auto operation =
      Find<Operation::EditVariableName>(hostFrame, host_object_slots::kEditVariableName);
  return operation != nullptr ? operation(hostFrame, buffer) : 0;
}

}  // namespace host_operations

#endif
