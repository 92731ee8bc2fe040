// The library-wide state shared by all modules: one copy per loaded library.
//
// Everything runs on the host's user-interface thread, one entry at a time, so the state is
// shared without locks. (An entry may share its own work among threads of its own; they end
// before it returns and touch none of this.)
#pragma once

#include <cstdint>
#include <string>

constexpr int kSlotCount = 64;
constexpr int kNoteBufferSize = 8192;

// The record and the host's per-instance object of each slot, written by Attach and SetUp.
// Slot numbers are checked before use (a host passing a slot outside 0..63 gets no effect).
extern std::uint8_t* SlotTable[kSlotCount];
extern std::uint8_t* InstanceHostTable[kSlotCount];

struct LibraryState {
  std::uint8_t* hostMain = nullptr;
  std::uint8_t* hostData = nullptr;
  std::uint8_t* hostFrame = nullptr;
  std::uint8_t* currentChart = nullptr;  // the ChartSpec that the last Render made current
  char noteBuffer[kNoteBufferSize] = {};
  int noteSwitch = 1;         // nonzero: report builders append the host's note text
  std::string lastErrorText;  // shown for status code 1008
  // Slots whose last Attach did not run to its end (an allocation threw inside it): their
  // records may hold some names and not others, so they are out of memory until an Attach
  // completes.
  bool attachIncomplete[kSlotCount] = {};
  // Threads a computation may use, set by the host (StatmodsSetThreadCount); 0: one per
  // processor the process may run on.
  int threadCount = 0;
};

LibraryState& Library();

// Returns the library-wide state to what a freshly loaded library holds: empty slot tables, no
// host objects, no current chart, the note switch on. Each module forgets its own state through
// its descriptor (ResetLibrary in modules/ does both); tests call it between hosts.
void ResetLibraryState();

// The threads a computation uses: the host's setting, or one per processor of the process's
// affinity mask.
unsigned LibraryThreadCount();

// True for a slot number that indexes the slot tables.
inline bool IsValidSlot(int slot) {
  return slot >= 0 && slot < kSlotCount;
}
