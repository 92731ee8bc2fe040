// The library's exported entries: the entry family of each module and the library-wide
// settings. This header and layout.h are all that a host needs besides the host services it
// implements (host_services.h).
#pragma once

#include <cstdint>

#include "platform/calling_convention.h"

// Size of the name buffer a host passes to Attach: the module's name and, for the nested
// analysis, its three set-up texts, each zero-terminated. Attach never writes more.
constexpr int kNameBufferSize = 1024;

// Output types.
constexpr int kOutputReport = 1;
constexpr int kOutputSecondText = 2;
constexpr int kOutputFirstChart = 8;

extern "C" {

// Nested analysis of variance.
STATMODS_EXPORT std::int32_t STATMODS_STDCALL NestedConfigure(std::int32_t slot, void* hostMain,
                                                              void* hostData, void* hostFrame,
                                                              std::int32_t existing,
                                                              std::int32_t reserved);
STATMODS_EXPORT void STATMODS_STDCALL NestedAttach(std::int32_t slot, void* record,
                                                   void* instanceHost, char* nameBuffer,
                                                   std::int32_t existing, std::int32_t reserved);
STATMODS_EXPORT std::int32_t STATMODS_STDCALL NestedSetUp(std::int32_t slot, void* record,
                                                          void* instanceHost, void* hostMain,
                                                          void* hostData, void* hostFrame,
                                                          std::int32_t reserved);
STATMODS_EXPORT std::int32_t STATMODS_STDCALL NestedComputeInstance(std::int32_t slot,
                                                                    std::int32_t reserved1,
                                                                    std::int32_t reserved2);
STATMODS_EXPORT std::int32_t STATMODS_STDCALL NestedRender(void* window, std::int32_t slot,
                                                           std::int32_t outputType, void* chartSpec,
                                                           std::int32_t passOn);
STATMODS_EXPORT std::int32_t STATMODS_STDCALL NestedOptions(void* window, std::int32_t slot,
                                                            std::int32_t outputType,
                                                            void* chartSpec, std::int32_t passOn,
                                                            std::int32_t reserved,
                                                            std::int32_t* result);
STATMODS_EXPORT std::int32_t STATMODS_STDCALL NestedRecompute(void* window, std::int32_t slot,
                                                              std::int32_t reserved1,
                                                              std::int32_t reserved2,
                                                              std::int32_t passOn,
                                                              std::int32_t reserved3);

// Library-wide settings.
// Nonzero: reports end with the host's note text (the default).
STATMODS_EXPORT void STATMODS_STDCALL StatmodsSetNoteSwitch(std::int32_t on);

}  // extern "C"
