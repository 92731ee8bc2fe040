#include "plugin/library_state.h"

std::uint8_t* SlotTable[kSlotCount] = {};
std::uint8_t* InstanceHostTable[kSlotCount] = {};

LibraryState& Library() {
  static LibraryState state;
  return state;
}
