// The tables of virtual operations that the reference host's objects carry in 32-bit builds,
// where the library calls MarkModified, RefreshViews and EditVariableName through them (see
// plugin/host_object_slots.h). Each operation hands the call to the host's own implementation,
// the one the 64-bit build reaches as a host service. Elsewhere the objects carry no table and
// these do nothing.
#pragma once

#include <cstdint>

namespace host {

// Writes the address of the object's table into its first word.
void InstallHostMainTable(std::uint8_t* hostMain);
void InstallRecordTable(std::uint8_t* record);
void InstallHostFrameTable(std::uint8_t* hostFrame);

}  // namespace host
