// The host objects' virtual operations through the host services (64-bit builds, whose 32-bit
// fields cannot hold the objects' table pointers).
#include "plugin/host_object_slots.h"
#include "plugin/host_operations.h"
#include "plugin/host_services.h"

#if !STATMODS_HOST_OBJECT_TABLES

namespace host_operations {

void MarkModified(void* hostMain) {
  if (hostMain != nullptr) HostMarkModified(hostMain, 1);
}

void RefreshViews(void* record) {
  if (record != nullptr) HostRefreshViews(record, 0, 0, 0);
}

std::int32_t EditVariableName(void* hostFrame, char* buffer) {
  return HostEditVariableName(hostFrame, buffer);
}

}  // namespace host_operations

#endif
