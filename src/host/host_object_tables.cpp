#include "host/host_object_tables.h"

#include <cstring>

#include "plugin/host_object_slots.h"
#include "plugin/host_services.h"

namespace host {

#if STATMODS_HOST_OBJECT_TABLES

// The pedantic warnings question the member calling convention on anything but a non-static
// member function; these entries are that convention spelled out for a table's slots.
#pragma GCC diagnostic ignored "-Wattributes"

namespace {

// The operations, with the member calling convention.
struct Operations {
  static void STATMODS_THISCALL MarkModified(void* self, std::int32_t flag) {
    HostMarkModified(self, flag);
  }
  static void STATMODS_THISCALL RefreshViews(void* self, std::int32_t hint, std::int32_t what,
                                             std::int32_t detail) {
    HostRefreshViews(self, hint, what, detail);
  }
  static std::int32_t STATMODS_THISCALL EditVariableName(void* self, char* buffer) {
    return HostEditVariableName(self, buffer);
  }
  // Slot 0 and the others: the library never calls them.
  static void STATMODS_THISCALL Unused(void* /*self*/) {}
};

template <typename Operation>
void* Address(Operation operation) {
  void* address = nullptr;
  static_assert(sizeof operation == sizeof address);
  std::memcpy(&address, &operation, sizeof address);
  return address;
}

struct Table {
  void* slots[4];
};

Table MakeTable(int slot, void* operation) {
  Table table{};
  for (void*& entry : table.slots) entry = Address(&Operations::Unused);
  table.slots[slot] = operation;
  return table;
}

void Install(std::uint8_t* object, const Table& table) {
  const void* const* address = table.slots;
  std::memcpy(object, &address, sizeof address);
}

}  // namespace

void InstallHostMainTable(std::uint8_t* hostMain) {
  static const Table table =
      MakeTable(host_object_slots::kMarkModified, Address(&Operations::MarkModified));
  Install(hostMain, table);
}

void InstallRecordTable(std::uint8_t* record) {
  static const Table table =
      MakeTable(host_object_slots::kRefreshViews, Address(&Operations::RefreshViews));
  Install(record, table);
}

void InstallHostFrameTable(std::uint8_t* hostFrame) {
  static const Table table =
      MakeTable(host_object_slots::kEditVariableName, Address(&Operations::EditVariableName));
  Install(hostFrame, table);
}

#else

void InstallHostMainTable(std::uint8_t* /*hostMain*/) {}
void InstallRecordTable(std::uint8_t* /*record*/) {}
void InstallHostFrameTable(std::uint8_t* /*hostFrame*/) {}

#endif

}  // namespace host
