// The entry family that every module exports, written once over the module's descriptor.
//
// Each module's folder turns its descriptor into exported entries with
// STATMODS_DEFINE_ENTRY_FAMILY; the bodies here follow the calling order a host keeps
// (Configure, Attach, SetUp with its computation, Render; Options and ComputeInstance later)
// and call the module's hooks where modules differ.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/application.h"
#include "plugin/analysis_record.h"
#include "plugin/entries.h"
#include "plugin/module_descriptor.h"
#include "plugin/status_codes.h"

// Keeps the host's three objects in the library-wide state.
void StoreHostObjects(void* hostMain, void* hostData, void* hostFrame);
// Asks for the host's modified mark on its main object.
void MarkHostModified();
// Asks the host to refresh its views of the record.
void RefreshHostViews(AnalysisRecordView record);
// Marks every output of the record but one out of date.
void MarkOtherOutputsStale(AnalysisRecordView record, int outputType);
// True when the slot indexes the slot tables and holds a record.
bool HasRecord(int slot);

// Appends a zero-terminated text to the name buffer at offset; returns the new offset. Texts
// that would not fit in kNameBufferSize are cut.
int AppendToNameBuffer(char* nameBuffer, int offset, const std::string& text);

// The wait cursor for the life of a scope: turned off again however the scope is left, an
// exception included, so that a failed entry leaves the cursor where it found it.
class ScopedWaitCursor {
 public:
  ScopedWaitCursor() { platform::BeginWaitCursor(); }
  ~ScopedWaitCursor() { platform::EndWaitCursor(); }
  ScopedWaitCursor(const ScopedWaitCursor&) = delete;
  ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};

// Runs a step that computes into a record: an allocation that throws leaves status 2 (out of
// memory) and any other exception status 1 in the record, never the 0 of valid results, and
// makes the result 0. The blocks the step had locked are unlocked by their owners on the way.
template <typename Body>
int GuardComputation(AnalysisRecordView record, Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    record.statusCode() = kStatusNoMemory;
  } catch (const std::length_error&) {
    record.statusCode() = kStatusNoMemory;
  } catch (...) {
    record.statusCode() = kStatusFailureCode1;
  }
  return 0;
}

// Render's frame around a builder: makes the chart description current, wait cursor on, runs
// the builder, asks for the window's repaint, wait cursor off.
int RenderOutput(void* window, int slot, int outputType, void* chartSpec, OutputBuilder builder);

// The family's bodies.
int ConfigureEntry(const ModuleDescriptor& module, int slot, void* hostMain, void* hostData,
                   void* hostFrame, int existing);
void AttachEntry(const ModuleDescriptor& module, int slot, void* record, void* instanceHost,
                 char* nameBuffer, int existing);
int SetUpEntry(const ModuleDescriptor& module, int slot, void* record, void* instanceHost,
               void* hostMain, void* hostData, void* hostFrame);
int ComputeInstanceEntry(const ModuleDescriptor& module, int slot);
int RenderEntry(const ModuleDescriptor& module, void* window, int slot, int outputType,
                void* chartSpec);
// Options: the instance's status checked, the module's edit of the output's options, then for a
// confirmed edit the modified mark, the computation (once, under the guard and the wait cursor,
// when the inputs changed), the output drawn again and, when the inputs changed, the other
// outputs marked stale and the host's views refreshed.
int OptionsEntry(const ModuleDescriptor& module, void* window, int slot, int outputType,
                 void* chartSpec, int passOn, std::int32_t* result);
// Recompute: the instance computed again from the worksheet as it is now (its case count and its
// columns read anew), under the guard and the wait cursor, its report drawn again and its other
// outputs (types 2 to 14) marked stale; the report's own mark is the host's.
int RecomputeEntry(const ModuleDescriptor& module, void* window, int slot);
int RecordBlocksEntry(const ModuleDescriptor& module, void* record, std::uint32_t* handles,
                      int capacity);
int ExplainEntry(const ModuleDescriptor& module, int slot, int outputType, char* buffer,
                 int capacity);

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

// Defines the exported entry family of a module: Prefix##Configure to Prefix##Explain,
// each calling the shared body with the module's descriptor (an expression of type
// const ModuleDescriptor&) inside GuardEntry.
#define STATMODS_DEFINE_ENTRY_FAMILY(Prefix, descriptor)                                           \
  STATMODS_DECLARE_ENTRY_FAMILY(Prefix)                                                            \
  extern "C" {                                                                                     \
  std::int32_t STATMODS_STDCALL Prefix##Configure(std::int32_t slot, void* hostMain,               \
                                                  void* hostData, void* hostFrame,                 \
                                                  std::int32_t existing, std::int32_t) {           \
    return GuardEntry(0, [&] {                                                                     \
      return ConfigureEntry(descriptor, slot, hostMain, hostData, hostFrame, existing);            \
    });                                                                                            \
  }                                                                                                \
  void STATMODS_STDCALL Prefix##Attach(std::int32_t slot, void* record, void* instanceHost,        \
                                       char* nameBuffer, std::int32_t existing, std::int32_t) {    \
    GuardVoidEntry(                                                                                \
        [&] { AttachEntry(descriptor, slot, record, instanceHost, nameBuffer, existing); });       \
  }                                                                                                \
  std::int32_t STATMODS_STDCALL Prefix##SetUp(std::int32_t slot, void* record, void* instanceHost, \
                                              void* hostMain, void* hostData, void* hostFrame,     \
                                              std::int32_t) {                                      \
    return GuardEntry(0, [&] {                                                                     \
      return SetUpEntry(descriptor, slot, record, instanceHost, hostMain, hostData, hostFrame);    \
    });                                                                                            \
  }                                                                                                \
  std::int32_t STATMODS_STDCALL Prefix##ComputeInstance(std::int32_t slot, std::int32_t,           \
                                                        std::int32_t) {                            \
    return GuardEntry(0, [&] { return ComputeInstanceEntry(descriptor, slot); });                  \
  }                                                                                                \
  std::int32_t STATMODS_STDCALL Prefix##Render(void* window, std::int32_t slot,                    \
                                               std::int32_t outputType, void* chartSpec,           \
                                               std::int32_t) {                                     \
    return GuardEntry(                                                                             \
        0, [&] { return RenderEntry(descriptor, window, slot, outputType, chartSpec); });          \
  }                                                                                                \
  std::int32_t STATMODS_STDCALL Prefix##Options(void* window, std::int32_t slot,                   \
                                                std::int32_t outputType, void* chartSpec,          \
                                                std::int32_t passOn, std::int32_t,                 \
                                                std::int32_t* result) {                            \
    return GuardEntry(0, [&] {                                                                     \
      return OptionsEntry(descriptor, window, slot, outputType, chartSpec, passOn, result);        \
    });                                                                                            \
  }                                                                                                \
  std::int32_t STATMODS_STDCALL Prefix##RecordBlocks(void* record, std::uint32_t* handles,         \
                                                     std::int32_t capacity) {                      \
    return GuardEntry(0,                                                                           \
                      [&] { return RecordBlocksEntry(descriptor, record, handles, capacity); });   \
  }                                                                                                \
  std::int32_t STATMODS_STDCALL Prefix##Explain(std::int32_t slot, std::int32_t outputType,        \
                                                char* buffer, std::int32_t capacity) {             \
    if (buffer != nullptr && capacity > 0) buffer[0] = '\0';                                       \
    return GuardEntry(                                                                             \
        0, [&] { return ExplainEntry(descriptor, slot, outputType, buffer, capacity); });          \
  }                                                                                                \
  }
