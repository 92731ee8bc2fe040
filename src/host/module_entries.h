// The entry family of one module as the host calls it, and the host's table of modules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/calling_convention.h"

namespace host {

struct ModuleEntries {
  const char* name;  // the module's folder name, which the tool uses as its subcommand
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
  std::int32_t(STATMODS_STDCALL* recordBlocks)(void* record, std::uint32_t* handles,
                                               std::int32_t capacity);
  std::int32_t(STATMODS_STDCALL* explain)(std::int32_t slot, std::int32_t outputType, char* buffer,
                                          std::int32_t capacity);
};

// The entries of the module whose family carries the prefix (declared by statmods_modules.h).
#define STATMODS_MODULE_ENTRIES(Prefix, folder)                                         \
  host::ModuleEntries {                                                                 \
#folder, Prefix##Configure, Prefix##Attach, Prefix##SetUp, Prefix##ComputeInstance, \
        Prefix##Render, Prefix##Options, Prefix##RecordBlocks, Prefix##Explain          \
  }

// Every module of the program, in the order of the list of modules. Defined by
// host/module_list.cpp, which each program compiles against its own list.
const std::vector<ModuleEntries>& Modules();

// The module of that name; the program stops with a message when there is none (a program
// asks only for modules of its own list).
const ModuleEntries& Module(const std::string& name);

}  // namespace host
