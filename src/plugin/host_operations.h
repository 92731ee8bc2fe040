// The library's one seam in front of the host objects' virtual operations: through the objects'
// tables in the 32-bit Windows build (host_object_slots.h), through host services elsewhere.
// A null object, or an object without a table, is left alone.
#pragma once

#include <cstdint>

namespace host_operations {

// HostMain.MarkModified(1).
void MarkModified(void* hostMain);
// AnalysisRecord.RefreshViews(0, 0, 0).
void RefreshViews(void* record);
// HostFrame.EditVariableName(buffer): buffer holds 64 characters and a terminator. Nonzero
// when the host wrote a changed name into it.
std::int32_t EditVariableName(void* hostFrame, char* buffer);

}  // namespace host_operations
