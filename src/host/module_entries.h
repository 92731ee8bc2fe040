// The entry family of one module as the host calls it.
#pragma once

#include <cstdint>

#include "platform/calling_convention.h"

namespace host {

struct ModuleEntries {
  const char* name;
  std::int32_t(STATMODS_STDCALL* configure)(std::int32_t slot, void* hostMain, void* hostData,
                                            void* hostFrame, std::int32_t existing,
                                            std::int32_t reserved);
  void(STATMODS_STDCALL* attach)(std::int32_t slot, void* record, void* instanceHost,
                                 char* nameBuffer, std::int32_t existing, std::int32_t reserved);
  std::int32_t(STATMODS_STDCALL* setUp)(std::int32_t slot, void* record, void* instanceHost,
                                        void* hostMain, void* hostData, void* hostFrame,
                                        std::int32_t reserved);
  std::int32_t(STATMODS_STDCALL* computeInstance)(std::int32_t slot, std::int32_t reserved1,
                                                  std::int32_t reserved2);
  std::int32_t(STATMODS_STDCALL* render)(void* window, std::int32_t slot, std::int32_t outputType,
                                         void* chartSpec, std::int32_t passOn);
  std::int32_t(STATMODS_STDCALL* options)(void* window, std::int32_t slot, std::int32_t outputType,
                                          void* chartSpec, std::int32_t passOn,
                                          std::int32_t reserved, std::int32_t* result);
};

// The nested analysis of variance module's entries.
const ModuleEntries& NestedEntries();

}  // namespace host
