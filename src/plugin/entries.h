// The library's exported entries: the entry family that every module exports under its own
// prefix, and the library-wide settings. A host declares a module's family with
// STATMODS_DECLARE_ENTRY_FAMILY(Prefix); the generated statmods_modules.h does it for every
// module of the list. Besides this header a host needs plugin/layout.h, its modules' record
// views and the host services it implements (plugin/host_services.h).
#pragma once

#include <cstdint>

#include "statmods/platform/calling_convention.h"

// Size of the name buffer a host passes to Attach: the module's name and the module's own
// texts (the nested analysis: its three set-up texts), each zero-terminated. Attach never
// writes more.
constexpr int kNameBufferSize = 1024;

// The entry family of the module whose entries carry the prefix.
//
// Configure(slot, HostMain, HostData, HostFrame, existing, reserved) runs the module's set-up
// dialogs: 1 confirmed, 0 cancelled. Attach(slot, record, instance host, name buffer, existing,
// reserved) puts the record into its slot. SetUp(slot, record, instance host, HostMain,
// HostData, HostFrame, reserved) checks and computes: 1, or 0 when a name was rejected.
// ComputeInstance(slot, reserved, reserved) recomputes. Render(window, slot, output type,
// ChartSpec, pass-on) builds one output. Options(window, slot, output type, ChartSpec, pass-on,
// reserved, result) runs an output's options. RecordBlocks(record, handles, capacity) lists the
// movable blocks the record owns, for the host that frees it: it writes at most capacity
// handles and returns how many there are. Explain(slot, output type, buffer, capacity) puts the
// worded explanation of an output of the slot's instance into the buffer, zero-terminated and cut
// to capacity - 1 characters, and returns the length of the whole text (call it with capacity 0
// to learn the size to give); the text is empty (0) when the slot holds no record of this module
// or the module does not explain that output.
#define STATMODS_DECLARE_ENTRY_FAMILY(Prefix)                                                     \
  extern "C" {                                                                                    \
  STATMODS_EXPORT std::int32_t STATMODS_STDCALL Prefix##Configure(std::int32_t slot,              \
                                                                  void* hostMain, void* hostData, \
                                                                  void* hostFrame,                \
                                                                  std::int32_t existing,          \
                                                                  std::int32_t reserved);         \
  STATMODS_EXPORT void STATMODS_STDCALL Prefix##Attach(std::int32_t slot, void* record,           \
                                                       void* instanceHost, char* nameBuffer,      \
                                                       std::int32_t existing,                     \
                                                       std::int32_t reserved);                    \
  STATMODS_EXPORT std::int32_t STATMODS_STDCALL Prefix##SetUp(std::int32_t slot, void* record,    \
                                                              void* instanceHost, void* hostMain, \
                                                              void* hostData, void* hostFrame,    \
                                                              std::int32_t reserved);             \
  STATMODS_EXPORT std::int32_t STATMODS_STDCALL Prefix##ComputeInstance(std::int32_t slot,        \
                                                                        std::int32_t reserved1,   \
                                                                        std::int32_t reserved2);  \
  STATMODS_EXPORT std::int32_t STATMODS_STDCALL Prefix##Render(void* window, std::int32_t slot,   \
                                                               std::int32_t outputType,           \
                                                               void* chartSpec,                   \
                                                               std::int32_t passOn);              \
  STATMODS_EXPORT std::int32_t STATMODS_STDCALL                                                   \
      Prefix##Options(void* window, std::int32_t slot, std::int32_t outputType, void* chartSpec,  \
                      std::int32_t passOn, std::int32_t reserved, std::int32_t* result);          \
  STATMODS_EXPORT std::int32_t STATMODS_STDCALL Prefix##RecordBlocks(void* record,                \
                                                                     std::uint32_t* handles,      \
                                                                     std::int32_t capacity);      \
  STATMODS_EXPORT std::int32_t STATMODS_STDCALL Prefix##Explain(std::int32_t slot,                \
                                                                std::int32_t outputType,          \
                                                                char* buffer,                     \
                                                                std::int32_t capacity);           \
  }

extern "C" {

// Library-wide settings.
// Nonzero: reports end with the host's note text (the default).
STATMODS_EXPORT void STATMODS_STDCALL StatmodsSetNoteSwitch(std::int32_t on);
// The number of threads a computation may share its work among (the nested analysis's per-case
// work, the column ranges of name resolution); 0 or less: one per processor the process may run
// on (its affinity mask), the default. Results are the same, bit for bit, for every count.
STATMODS_EXPORT void STATMODS_STDCALL StatmodsSetThreadCount(std::int32_t count);

// Runs the expression dialog, in which the user composes formulas over the host's variables
// and submits each to the host (SubmitExpression); 1 when it was closed with OK, 0 otherwise.
STATMODS_EXPORT std::int32_t STATMODS_STDCALL StatmodsExpressionDialog();

}  // extern "C"
