#include "plugin/library_state.h"

#include "platform/processors.h"
#include "plugin/entries.h"

std::uint8_t* SlotTable[kSlotCount] = {};
std::uint8_t* InstanceHostTable[kSlotCount] = {};

LibraryState& Library() {
  static LibraryState state;
  return state;
}

void ResetLibraryState() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SlotTable[slot] = nullptr;
    InstanceHostTable[slot] = nullptr;
  }
  Library() = LibraryState();
}

extern "C" void STATMODS_STDCALL StatmodsSetNoteSwitch(std::int32_t on) {
  Library().noteSwitch = on != 0 ? 1 : 0;
}

extern "C" void STATMODS_STDCALL StatmodsSetThreadCount(std::int32_t count) {
  Library().threadCount = count > 0 ? count : 0;
}

unsigned LibraryThreadCount() {
  const int count = Library().threadCount;
  return count > 0 ? static_cast<unsigned>(count) : platform::UsableProcessorCount();
}
