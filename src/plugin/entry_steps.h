// Steps that every module's entries share: attaching an instance to its slot, setting it up,
// starting a computation and dispatching a render.
#pragma once

#include <cstdint>
#include <string>

// What each module stores into the host's objects so that the host can tell its instances
// apart.
struct ModuleConstants {
  int nameStringId;
  std::int32_t slotKindWord;
  std::int32_t typeCode;
  std::int32_t resultTag;
  std::int32_t resultSubTag;
  std::int32_t newInstanceWord;
  bool clearsFactorCountOfNewInstance;
};

// Keeps the host's three objects in the library-wide state.
void StoreHostObjects(void* hostMain, void* hostData, void* hostFrame);

// Attach steps 1 to 6: slot tables, record fields, slot kind, new-instance fields, the host's
// modified mark and the module's name at the start of the name buffer. Returns the offset in
// the name buffer after the name's terminator (0 when nothing could be written).
int AttachInstance(const ModuleConstants& module, int slot, void* record, void* instanceHost,
                   char* nameBuffer, int existing);

// Appends a zero-terminated text to the name buffer at offset; returns the new offset. Texts
// that would not fit in kNameBufferSize are cut.
int AppendToNameBuffer(char* nameBuffer, int offset, const std::string& text);

// SetUp steps 1 and 2: slot tables, host objects, slot kind, current slot, case count.
void BeginSetUp(const ModuleConstants& module, int slot, void* record, void* instanceHost,
                void* hostMain, void* hostData, void* hostFrame);
// SetUp step 4: the record takes the host's case count and auxiliary flag.
void CopyHostCountsToRecord(int slot);
// SetUp step 6: frees the record's auxiliary block when its flag is set.
void ReleaseAuxBlockIfFlagged(int slot);

// ComputeInstance step 1: status 0, the module's result tags, reset word 0.
void BeginComputation(const ModuleConstants& module, int slot);
// ComputeInstance steps 3 and 4: every output stale, the host's count of computed instances.
void MarkComputed(int slot);

// Render's frame around a builder: makes the chart description current, wait cursor on, runs
// the builder, asks for the window's repaint, wait cursor off.
using OutputBuilder = int (*)(void* window, int slot, int outputType);
int RenderOutput(void* window, int slot, int outputType, void* chartSpec, OutputBuilder builder);

// Asks for the host's modified mark on its main object.
void MarkHostModified();

// Runs an entry's body so that no exception crosses the library's boundary: an allocation
// failure or any other exception gives the fallback result.
template <typename Result, typename Body>
Result GuardEntry(Result fallback, Body body) noexcept {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

template <typename Body>
void GuardVoidEntry(Body body) noexcept {
  try {
    body();
  } catch (...) {
  }
}
